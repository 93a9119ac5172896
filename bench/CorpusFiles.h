#pragma once

#include <QTemporaryDir>
#include <string>

#include "Corpus.h"

// Generated documents written to disk as a user's files are: UTF-8 with LF
// breaks, in a temporary folder removed with this object. Each is written on
// first use.
class TCorpusFiles {
  public:
    std::string Path(const TCorpusOptions& Options);

  private:
    QTemporaryDir FFolder;
};
