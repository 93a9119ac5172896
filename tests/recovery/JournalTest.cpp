#include "Journal.h"

#include <gtest/gtest.h>

namespace {

TJournal NamedLatin1File() {
    TJournal Journal;
    Journal.FileName = "/home/ann/caf\xC3\xA9 (2)\n.js";
    Journal.Named = true;
    Journal.Format = {TTextEncoding::Latin1, TLineBreak::CrLf, true};
    Journal.Stamp = {true, 0xFFFFFFFFFFFFFFF0ULL, 42, 1234, -5, 1'700'000'000'123'456'789};
    Journal.Text = u"caf\u00e9\r\n\U0001F600 \xD800 lone\r\n";
    return Journal;
}

TEST(Journal, WhatIsWrittenIsReadBackExactly) {
    TJournal NewDocument;
    NewDocument.Text = u"let typed = 1;";
    TJournal Empty;
    TJournal Utf16;
    Utf16.FileName = "/tmp/w.js";
    Utf16.Format.Encoding = TTextEncoding::Utf16Be;
    Utf16.Format.LineBreak = TLineBreak::Cr;
    Utf16.Text = std::u16string(70'000, u'\u20ac');
    for (const TJournal& Journal : {NewDocument, Empty, Utf16, NamedLatin1File()}) {
        SCOPED_TRACE(Journal.FileName);
        EXPECT_EQ(DecodeJournal(EncodeJournal(Journal)), Journal);
    }
}

TEST(Journal, AJournalCutShortAnywhereIsRefused) {
    const std::string Bytes = EncodeJournal(NamedLatin1File());
    for (std::size_t Length = 0; Length < Bytes.size(); ++Length)
        EXPECT_THROW(DecodeJournal(std::string_view(Bytes).substr(0, Length)), EJournalError)
            << "cut at " << Length;
}

TEST(Journal, AnyChangedByteIsRefused) {
    const std::string Bytes = EncodeJournal(NamedLatin1File());
    for (std::size_t At = 0; At < Bytes.size(); ++At) {
        std::string Changed = Bytes;
        Changed[At] = static_cast<char>(Changed[At] ^ 0x20);
        EXPECT_THROW(DecodeJournal(Changed), EJournalError) << "byte " << At;
    }
}

TEST(Journal, GarbageIsRefusedWithAReason) {
    for (const std::string_view Garbage :
         {std::string_view(""), std::string_view("#!/bin/sh\nrm -rf ~\n"),
          std::string_view("Quillet recovery journal 1\n")}) {
        try {
            DecodeJournal(Garbage);
            ADD_FAILURE() << "accepted: " << Garbage;
        } catch (const EJournalError& Error) {
            EXPECT_TRUE(
                std::string_view(Error.what()).starts_with("the recovery file is damaged: "))
                << Error.what();
        }
    }
}

}  // namespace
