#pragma once

#include <functional>
#include <string>
#include <string_view>

// What makes the bytes of an open file or folder durable: fsync(2), answering
// 0 or -1 with errno set. Tests put a recorder in its place.
using TFileSync = std::function<int(int Fd)>;

// Replaces the file at Path by one holding Bytes, so that a crash or a power
// cut leaves either the old file or the new one whole: a new file is written
// beside the target, synced, renamed over it, and then the folder is synced so
// that the rename itself lasts. A symbolic link is followed and stays a link;
// a replaced file keeps its permission bits, and its owner and group where
// the system allows (a member of the file's group keeps the group). A hard
// link is broken: its other names keep the old text.
//
// Throws EFileError "Cannot create file %s: reason" and leaves no new file
// behind when the target is a folder or no regular file, cannot be written,
// or a write, sync or rename fails. Only a failure to sync the folder after
// the rename leaves the new text in place (it may not outlast a power cut).
void WriteFileAtomically(const std::string& Path, std::string_view Bytes, const TFileSync& Sync);
