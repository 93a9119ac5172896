/*
 * Runs the journal codec in memory, with no files. Store encodes a header, a base and a list of
 * edits into strings, and TStored::Read decodes them again, finding the base by its check string.
 * Round trips compare the header and the text, which goes in with LF breaks and comes back with CR
 * LF. The other tests damage the strings, swap a base or pass edits that do not fit, and expect
 * EJournalError.
 */
#include "Journal.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TJournalHeader NamedLatin1File() {
    TJournalHeader Header;
    Header.FileName = "/home/ann/caf\xC3\xA9 (2)\n.js";
    Header.Named = true;
    Header.Format = {TTextEncoding::Latin1, TLineBreak::CrLf, true};
    // Values that a careless round trip would spoil: the first number is too large for a signed
    // 64-bit integer, -5 needs its sign, and the last has more digits than a double can hold.
    Header.Stamp = {true, 0xFFFFFFFFFFFFFFF0ULL, 42, 1234, -5, 1'700'000'000'123'456'789};
    return Header;
}

// The journal and its base as the folder would keep them.
struct TStored {
    std::string Journal;
    std::map<std::string, std::string> Bases;

    TJournal Read() const {
        return DecodeJournal(Journal, [this](const std::string& Check) {
            const auto Found = Bases.find(Check);
            // Throwing, rather than returning an empty base, makes a wrong or needless lookup fail
            // the test.
            if (Found == Bases.end()) throw EJournalError("no such base");
            return Found->second;
        });
    }
};

TStored Store(const TJournalHeader& Header, std::u16string_view Base,
              const std::vector<TTextEdit>& Edits) {
    TStored Stored;
    std::string Check;
    // With an empty base nothing is stored and Check stays empty, so decoding such a journal must
    // not ask for a base.
    if (!Base.empty()) {
        TEncodedBase Encoded = EncodeBase(Base);
        Check = Encoded.Check;
        Stored.Bases[Check] = std::move(Encoded.Bytes);
    }
    Stored.Journal = EncodeJournal(Header, Check, Edits);
    return Stored;
}

// Each edit applies to the text the earlier ones left. On "xyzw" the first makes 9 units, the
// second then replaces "xyz" at 5, which the original 4 units could not hold, and the third
// deletes the "f". The lone surrogate has to survive although it is not valid UTF-16.
const std::vector<TTextEdit> SomeEdits = {
    {0, 0, u"caf\u00e9\n"},
    {5, 3, u"\U0001F600 \xD800 lone\n"},
    {2, 1, u""},
};

TEST(Journal, TheBaseAndTheEditsGiveBackTheTextWithCrLfBreaks) {
    struct TCase {
        const char* Name;
        std::u16string Base;
        std::vector<TTextEdit> Edits;
        std::u16string Text;
    };
    // In the edited file, the LF at 3 becomes a space, giving "one two\n", and only then does
    // "//\n" go in at 0. The long line passes 65'535 units, more than a 16-bit length can count.
    const TCase Cases[] = {
        {"a new document, typed into", u"", {{0, 0, u"let typed = 1;"}}, u"let typed = 1;"},
        {"a file, unchanged but marked", u"a\nb", {}, u"a\r\nb"},
        {"a file, edited", u"one\ntwo\n", {{3, 1, u" "}, {0, 0, u"//\n"}}, u"//\r\none two\r\n"},
        {"a long line",
         std::u16string(70'000, u'\u20ac'),
         {{70'000, 0, u"\n"}},
         std::u16string(70'000, u'\u20ac') + u"\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TJournal Read = Store(NamedLatin1File(), Case.Base, Case.Edits).Read();
        EXPECT_EQ(Read.Header, NamedLatin1File());
        EXPECT_EQ(Read.Text, Case.Text);
    }
    std::u16string Replayed = u"xyzw";
    ApplyEdits(Replayed, SomeEdits);
    EXPECT_EQ(Store({}, u"xyzw", SomeEdits).Read().Text, WithCrLf(Replayed));
}

TEST(Journal, AJournalOrBaseCutShortOrChangedAnywhereIsRefused) {
    const TStored Stored = Store(NamedLatin1File(), u"base\ntext", SomeEdits);
    const std::string Base = Stored.Bases.begin()->second;
    for (const bool InBase : {false, true}) {
        const std::string& Bytes = InBase ? Base : Stored.Journal;
        for (std::size_t At = 0; At < Bytes.size(); ++At) {
            TStored Cut = Stored;
            TStored Changed = Stored;
            std::string& CutBytes = InBase ? Cut.Bases.begin()->second : Cut.Journal;
            std::string& ChangedBytes = InBase ? Changed.Bases.begin()->second : Changed.Journal;
            CutBytes.resize(At);
            // Flipping one bit changes the byte whatever it was. In a letter it changes only the
            // case, "a" to "A", so a check that ignored case would miss it.
            ChangedBytes[At] = static_cast<char>(ChangedBytes[At] ^ 0x20);
            EXPECT_THROW(Cut.Read(), EJournalError)
                << (InBase ? "base" : "journal") << " cut at " << At;
            EXPECT_THROW(Changed.Read(), EJournalError)
                << (InBase ? "base" : "journal") << " byte " << At;
        }
    }
}

TEST(Journal, AnotherJournalsBaseIsRefused) {
    TStored Stored = Store({}, u"mine", {});
    const TStored Other = Store({}, u"theirs", {});
    // The foreign base is whole but sits under this journal's check string, so only comparing the
    // bytes with that string can expose it.
    Stored.Bases.begin()->second = Other.Bases.begin()->second;
    EXPECT_THROW(Stored.Read(), EJournalError);
}

TEST(Journal, EditsOutsideTheTextAreRefused) {
    // Against four units: a start past the end, a range ending at 5, a negative start and a
    // negative count.
    for (const TTextEdit& Edit : {TTextEdit{5, 0, u"x"}, TTextEdit{2, 3, u""},
                                  TTextEdit{-1, 0, u""}, TTextEdit{0, -1, u""}}) {
        std::u16string Text = u"abcd";
        EXPECT_THROW(ApplyEdits(Text, {Edit}), EJournalError) << Edit.Position;
    }
}

TEST(Journal, GarbageIsRefusedWithAReason) {
    for (const std::string_view Garbage :
         {std::string_view(""), std::string_view("#!/bin/sh\nrm -rf ~\n"),
          std::string_view("Quillet recovery journal 2\n")}) {
        try {
            // This lookup does not throw, so a refusal has to come from the decoder itself.
            DecodeJournal(Garbage, [](const std::string&) { return std::string(); });
            ADD_FAILURE() << "accepted: " << Garbage;
        } catch (const EJournalError& Error) {
            EXPECT_TRUE(
                std::string_view(Error.what()).starts_with("the recovery file is damaged: "))
                << Error.what();
        }
    }
}

TEST(Journal, LineBreaksConvertBothWays) {
    EXPECT_EQ(WithCrLf(u"a\nb\n\n"), u"a\r\nb\r\n\r\n");
    EXPECT_EQ(WithLf(u"a\r\nb\r\n\r\n"), u"a\nb\n\n");
    // U+2028 is a line separator in Unicode, but must come through both conversions unchanged.
    EXPECT_EQ(WithLf(WithCrLf(u"\u2028x\ny")), u"\u2028x\ny");
}

}  // namespace
