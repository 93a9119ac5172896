/*
 * Runs loading and saving against real files in a temporary folder. A load remembers the format
 * and stamp of what it read, and a save writes in that format and updates both; a refused load
 * must leave the format alone. Errors are compared as whole messages, through a helper that turns
 * the thrown error into a string. Some tests change the user IDs, the file size limit or the
 * umask, which belong to the whole process, so they put them back before they end. Others hand in
 * their own sync function to watch the order of steps or to make one fail.
 */
#include "DocumentFile.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <vector>

#include "FileError.h"

namespace fs = std::filesystem;

namespace {

// The process acts as another user (effective IDs and groups) until it goes.
class TActingAs {
  public:
    // The user ID goes last, because changing the groups needs the root rights that it gives up.
    // The chain stops at the first refusal and leaves Ok false; nothing is thrown.
    TActingAs(uid_t User, gid_t Group, std::vector<gid_t> Groups) {
        // Asked with size zero, getgroups gives only the count, so the list can be sized before it
        // is filled.
        OldGroups.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
        ::getgroups(static_cast<int>(OldGroups.size()), OldGroups.data());
        Ok = ::setgroups(Groups.size(), Groups.data()) == 0 && ::setegid(Group) == 0 &&
             ::seteuid(User) == 0;
    }
    // The user ID comes back first, since the other two calls need root again. It can come back
    // because only the effective ID was changed. The IDs return to 0, so this is for a process
    // that started as root.
    ~TActingAs() {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
        EXPECT_EQ(::setgroups(OldGroups.size(), OldGroups.data()), 0);
    }
    // A copy would restore the IDs a second time, perhaps while the first is still meant to act.
    TActingAs(const TActingAs&) = delete;
    TActingAs& operator=(const TActingAs&) = delete;
    bool Ok = false;

  private:
    std::vector<gid_t> OldGroups;
};

// GoogleTest builds a new fixture for each test, so a test starts with an empty folder and an
// unused document.
class DocumentFile : public testing::Test {
  protected:
    std::string PathOf(const std::string& Name) const {
        return Folder.filePath(QString::fromStdString(Name)).toStdString();
    }

    std::string WriteFile(const std::string& Name, const std::string& Bytes) const {
        const std::string Path = PathOf(Name);
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the path is returned. An existing file is rewritten in place and keeps its mode
        // and owner.
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }

    static std::string ReadFile(const std::string& Path) {
        std::ifstream In(Path, std::ios::binary);
        // A file that cannot be opened reads as empty.
        return {std::istreambuf_iterator<char>(In), {}};
    }

    // The message of the EFileError that Action throws; empty when it throws none.
    template <class TAction>
    static std::string ErrorOf(TAction Action) {
        // Only EFileError is turned into text; another exception goes on and fails the test.
        try {
            Action();
        } catch (const EFileError& Error) {
            return Error.what();
        }
        return {};
    }

    // Counts the direct entries, so a temporary file left by a save shows up as one too many.
    std::size_t EntriesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(Folder.path().toStdString()), {}));
    }

    // Looks at the effective ID, so it is false while a TActingAs is at work.
    static bool RunningAsRoot() { return ::geteuid() == 0; }

    // Root passes every permission check: then the test acts as an ordinary
    // user, who may enter the folder.
    std::optional<TActingAs> AsOrdinaryUser() const {
        // Someone other than root already meets the permission checks, so nothing needs to change.
        if (!RunningAsRoot()) return std::nullopt;
        fs::permissions(Folder.path().toStdString(), fs::perms::all);
        // Built inside the optional, since TActingAs can be neither copied nor moved. The empty
        // list drops root's extra groups, which might still grant access.
        return std::optional<TActingAs>(std::in_place, OrdinaryUser, OrdinaryUser,
                                        std::vector<gid_t>{});
    }
    // Serves as group ID too. The kernel compares numbers only, so no such account has to exist.
    static constexpr uid_t OrdinaryUser = 4321;

    QTemporaryDir Folder;
    TDocumentFile Document;
};

TEST_F(DocumentFile, OpeningAndSavingUneditedGivesTheSameBytes) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain literal would end. The last case has
    // five bytes, an odd number, so it cannot be UTF-16.
    const std::string Cases[] = {"", "a\nb", "a\r\nb\r\n", "\xEF\xBB\xBFx\r\n", "h\xC3\xA9llo\n",
                                 "caf\xE9\n\xFF", "a\rb\r", "\xFF\xFEv\0a\0r\0\r\0\n\0\xAC\x20"s,
                                 "\xFE\xFF\0v\0a\0r\0\n\xD8\x3D\xDE\0"s,
                                 // Marked as UTF-16 but no UTF-16, and no zero byte: Latin-1.
                                 "\xFF\xFE\x2D\x4E!"};
    for (const std::string& Bytes : Cases) {
        SCOPED_TRACE(testing::PrintToString(Bytes));
        const std::string Path = WriteFile("doc.js", Bytes);
        const std::u16string Text = Document.Load(Path);
        // Saved under another name, so a save that did nothing could not pass.
        const std::string Copy = PathOf("copy.js");
        EXPECT_EQ(Document.Save(Copy, Text), TSaveOutcome::Saved);
        EXPECT_EQ(ReadFile(Copy), Bytes);
    }
}

TEST_F(DocumentFile, LoadGivesTextWithCrLfBreaks) {
    EXPECT_EQ(Document.Load(WriteFile("a.js", "x\ny\rz")), u"x\r\ny\r\nz");
    // LF comes first in the file, before the CR, and so names the format.
    EXPECT_EQ(Document.Format().LineBreak, TLineBreak::Lf);
}

TEST_F(DocumentFile, MixedLineBreaksAreRememberedUntilASaveWritesThemAsOne) {
    const std::string Path = WriteFile("mixed.js", "a\r\nb\nc\rd");
    const std::u16string Text = Document.Load(Path);
    EXPECT_EQ(Document.Format(), (TTextFormat{TTextEncoding::Utf8, TLineBreak::CrLf, true}));
    // The folder is missing, so this save fails. The new format may be taken over only after a
    // successful write, or the flag would be lost here.
    EXPECT_NE(ErrorOf([&] { Document.Save(PathOf("no/folder.js"), Text); }), "");
    EXPECT_TRUE(Document.Format().MixedLineBreaks) << "a failed save writes nothing";
    Document.Save(Path, Text);
    EXPECT_EQ(ReadFile(Path), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(Document.Format(), (TTextFormat{TTextEncoding::Utf8, TLineBreak::CrLf, false}));
}

TEST_F(DocumentFile, RefusalsLeaveTheRememberedFormatAlone) {
    // Differs from the default in encoding and break, so a refusal that reset the format would
    // show.
    Document.Load(WriteFile("crlf.js", "\xFF\r\n"));
    const TTextFormat Before = Document.Format();
    ASSERT_EQ(Before, (TTextFormat{TTextEncoding::Latin1, TLineBreak::CrLf}));

    // The explicit length 6 carries the text past its zero byte.
    const std::string Zero = WriteFile("zero.js", std::string("ab\0cd\n", 6));
    EXPECT_EQ(ErrorOf([&] { Document.Load(Zero); }),
              "Cannot open file " + Zero + ": it holds a zero byte, which the editor cannot keep");
    const std::string Dir = PathOf("sub");
    fs::create_directory(Dir);
    EXPECT_EQ(ErrorOf([&] { Document.Load(Dir); }), "Cannot open file " + Dir + ": Is a directory");
    const std::string Missing = PathOf("missing.js");
    EXPECT_EQ(ErrorOf([&] { Document.Load(Missing); }),
              "Cannot open file " + Missing + ": No such file or directory");
    EXPECT_EQ(Document.Format(), Before);
}

TEST_F(DocumentFile, CharactersTheTextAreaTakesForLineBreaksAreRefused) {
    // All three are valid UTF-8, so the refusal has to come from looking at the characters, not
    // from decoding.
    const struct {
        const char* Utf8;
        const char* Name;
    } Cases[] = {
        {"\xE2\x80\xA9", "U+2029"}, {"\xEF\xB7\x90", "U+FDD0"}, {"\xEF\xB7\x91", "U+FDD1"}};
    for (const auto& Case : Cases) {
        const std::string Path =
            WriteFile("sep.js", std::string("var s = \"a") + Case.Utf8 + "b\";\n");
        EXPECT_EQ(ErrorOf([&] { Document.Load(Path); }),
                  "Cannot open file " + Path + ": it holds the character " + Case.Name +
                      ", which the editor cannot keep");
    }
    // The line separator stays inside its line.
    EXPECT_EQ(Document.Load(WriteFile("line.js",
                                      "a\xE2\x80\xA8"
                                      "b")),
              u"a\u2028b");
}

TEST_F(DocumentFile, Utf16FilesAreReadAndWrittenBackAsUtf16) {
    using namespace std::string_literals;
    const std::string Path = WriteFile("wide.js", "\xFE\xFF\0a\0\r\0\n"s);
    std::u16string Text = Document.Load(Path);
    EXPECT_EQ(Text, u"a\r\n");
    // Latin-1 would have to give way to UTF-8 here, but UTF-16 holds the euro sign as the bytes 20
    // AC, so the outcome is plain Saved.
    Text += u"\u20ac";
    EXPECT_EQ(Document.Save(Path, Text), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(Path), "\xFE\xFF\0a\0\r\0\n\x20\xAC"s);
}

TEST_F(DocumentFile, Utf16FilesTheEditorCannotKeepAreRefused) {
    using namespace std::string_literals;
    // After the mark, "odd" ends in the single byte 62, "lone" in 00 D8, which is D800 with no
    // partner, and "zero" in 00 00. The zero bytes also rule out keeping them as Latin-1. The mark
    // has a literal of its own where an a follows, because its hex escape would take the a in.
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Reason;
    } Cases[] = {
        {"odd",
         "\xFF\xFE"
         "a\0b"s,
         "it is marked as UTF-16 but ends in half a character"},
        {"lone",
         "\xFF\xFE"
         "a\0\0\xD8"s,
         "it is marked as UTF-16 but holds half of a surrogate pair, which the editor cannot "
         "keep"},
        {"zero",
         "\xFF\xFE"
         "a\0\0\0"s,
         "it holds the character U+0000, which the editor cannot keep"},
        // UTF-32 looks like UTF-16 beginning with U+0000.
        {"utf32", "\xFF\xFE\0\0a\0\0\0"s,
         "it holds the character U+0000, which the editor cannot keep"},
    };
    for (const auto& Case : Cases) {
        const std::string Path = WriteFile(std::string(Case.Name) + ".js", Case.Bytes);
        EXPECT_EQ(ErrorOf([&] { Document.Load(Path); }),
                  "Cannot open file " + Path + ": " + Case.Reason);
    }
    // None of the refused loads has touched the default format.
    EXPECT_EQ(Document.Format(), TTextFormat{});
}

TEST_F(DocumentFile, DevicesAreRefusedAsNotRegularFiles) {
    // The type must be checked before reading: /dev/null would pass for an empty file, and
    // /dev/zero never ends.
    for (const std::string Device : {"/dev/null", "/dev/zero"}) {
        EXPECT_EQ(ErrorOf([&] { Document.Load(Device); }),
                  "Cannot open file " + Device + ": it is not a regular file");
    }
}

// Bytes waiting in the pipe behind Fd.
int BytesWaiting(int Fd) {
    // Stays -1 if the call fails, so a failure is not taken for an empty pipe.
    int Count = -1;
    ::ioctl(Fd, FIONREAD, &Count);
    return Count;
}

TEST_F(DocumentFile, APipeIsRefusedBeforeAByteIsRead) {
    const std::string Fifo = PathOf("pipe.js");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    // Held open for writing, so that a reader's open neither waits nor sees the end.
    int Writer = ::open(Fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(Writer, 0);
    // These six bytes are the evidence: if fewer wait at the end, something read from the pipe.
    ASSERT_EQ(::write(Writer, "var a;", 6), 6);
    // Loads on another thread, because a read that waits would hang the test instead of failing
    // it.
    auto Loading =
        std::async(std::launch::async, [&] { return ErrorOf([&] { Document.Load(Fifo); }); });
    // A reader that took the bytes would wait for more: the end of the pipe lets it go.
    while (Loading.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        // Nothing waiting means that the load took the bytes. Closing the only writer gives it the
        // end of the file, so the loop finishes, and the -1 makes the assertion below report it.
        if (Writer >= 0 && BytesWaiting(Writer) == 0) {
            ::close(Writer);
            Writer = -1;
        }
    }
    EXPECT_EQ(Loading.get(), "Cannot open file " + Fifo + ": it is not a regular file");
    ASSERT_GE(Writer, 0) << "the pipe was read";
    EXPECT_EQ(BytesWaiting(Writer), 6);
    ::close(Writer);
}

TEST_F(DocumentFile, UnreadableFileGivesThePermissionReason) {
    const std::string Path = WriteFile("secret.js", "x");
    fs::permissions(Path, fs::perms::none);
    // Taken on only after the file is made and its mode set, which the ordinary user could not do
    // to it. It lasts to the end of the test, so the load runs under it.
    const auto User = AsOrdinaryUser();
    EXPECT_EQ(ErrorOf([&] { Document.Load(Path); }),
              "Cannot open file " + Path + ": Permission denied");
}

TEST_F(DocumentFile, SaveFailuresNameThePathAndTheReason) {
    const std::string InMissingFolder = PathOf("no/such/doc.js");
    // Save does not create missing folders.
    EXPECT_EQ(ErrorOf([&] { Document.Save(InMissingFolder, u"x"); }),
              "Cannot create file " + InMissingFolder + ": No such file or directory");
    const std::string Dir = PathOf("sub");
    fs::create_directory(Dir);
    EXPECT_EQ(ErrorOf([&] { Document.Save(Dir, u"x"); }),
              "Cannot create file " + Dir + ": Is a directory");
}

TEST_F(DocumentFile, SaveIntoReadOnlyFolderKeepsTheOldFile) {
    const std::string Dir = PathOf("ro");
    fs::create_directory(Dir);
    const std::string Path = Dir + "/doc.js";
    std::ofstream(Path) << "old";
    // Only the folder refuses: the file itself may be written.
    fs::permissions(Path, fs::perms::all);
    // Reading and entering stay allowed, so doc.js can be found, but no entry can be added or
    // replaced. A save that puts a new file in place needs just that.
    const auto ReadOnly = fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                             fs::perms::others_write);
    fs::permissions(Dir, ReadOnly);
    {
        // The block gives root back before the folder's mode is changed again.
        const auto User = AsOrdinaryUser();
        EXPECT_EQ(ErrorOf([&] { Document.Save(Path, u"new"); }),
                  "Cannot create file " + Path + ": Permission denied");
    }
    // Without write permission the temporary folder could not be cleared when the test ends.
    fs::permissions(Dir, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(Path), "old");
}

TEST_F(DocumentFile, SaveOntoReadOnlyFileKeepsIt) {
    const std::string Path = WriteFile("doc.js", "old");
    fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        // This user may write in the folder, and a rename asks for no more than that. Save has to
        // look at the file's own permission, or it would replace a read-only file.
        const auto User = AsOrdinaryUser();
        EXPECT_EQ(ErrorOf([&] { Document.Save(Path, u"new"); }),
                  "Cannot create file " + Path + ": Permission denied");
    }
    EXPECT_EQ(ReadFile(Path), "old");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

// Makes every write beyond Limit bytes of a file fail, as a full disk would.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t Limit) {
        // A write beyond the limit normally ends the process with this signal. Once it is ignored,
        // the write fails with EFBIG, which reads "File too large".
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &Old);
        rlimit Lower = Old;
        // Only the soft limit is lowered; an ordinary process could not raise the hard one again.
        Lower.rlim_cur = Limit;
        ::setrlimit(RLIMIT_FSIZE, &Lower);
    }
    // The limit goes first: with the old handler back too early, a write could still raise the
    // signal.
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit Old{};
    void (*OldHandler)(int) = nullptr;
};

TEST_F(DocumentFile, WriteFailingHalfwayLeavesTheOldFileWhole) {
    const std::string Path = WriteFile("doc.js", "old text");
    const std::u16string Big(100000, u'x');
    std::string Message;
    {
        // The text needs 100000 bytes, so it cannot be written whole under 4096. The limit holds
        // for whatever file the process writes, a test report too, so it ends before the checks.
        const TFileSizeLimit Limit(4096);
        Message = ErrorOf([&] { Document.Save(Path, Big); });
    }
    EXPECT_EQ(Message, "Cannot create file " + Path + ": File too large");
    EXPECT_EQ(ReadFile(Path), "old text");
    EXPECT_EQ(EntriesInFolder(), 1u) << "the half-written file is removed";
}

TEST_F(DocumentFile, SaveKeepsThePermissionBits) {
    const std::string Path = WriteFile("doc.js", "old");
    // This is 0640, while a new file under the common umask 022 would get 0644, so the bits must
    // come from the old file.
    const auto Bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(Path, Bits);
    Document.Save(Path, u"new");
    EXPECT_EQ(ReadFile(Path), "new");
    EXPECT_EQ(fs::status(Path).permissions(), Bits);
}

TEST_F(DocumentFile, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    const std::string Target = WriteFile("target.js", "old");
    const std::string Link = PathOf("link.js");
    fs::create_symlink(Target, Link);
    // A rename onto the link's own name would put a plain file in its place, so the target has to
    // be found first.
    Document.Save(Link, u"new");
    EXPECT_TRUE(fs::is_symlink(Link));
    EXPECT_EQ(ReadFile(Target), "new");
}

TEST_F(DocumentFile, SaveThroughRelativeChainedAndDanglingLinksKeepsEveryLink) {
    fs::create_directory(PathOf("sub"));
    const std::string Target = WriteFile("sub/target.js", "old");
    // A relative target counts from the folder of the link, not from the working directory of the
    // process.
    fs::create_symlink("sub/target.js", PathOf("relative.js"));
    fs::create_symlink(PathOf("relative.js"), PathOf("chained.js"));
    // No file is there yet, but its folder is, so saving through the link creates sub/new.js.
    fs::create_symlink("sub/new.js", PathOf("dangling.js"));
    Document.Save(PathOf("chained.js"), u"chained");
    EXPECT_EQ(ReadFile(Target), "chained");
    Document.Save(PathOf("dangling.js"), u"created");
    EXPECT_EQ(ReadFile(PathOf("sub/new.js")), "created");
    for (const char* Link : {"relative.js", "chained.js", "dangling.js"})
        EXPECT_TRUE(fs::is_symlink(PathOf(Link))) << Link;
}

TEST_F(DocumentFile, SaveBreaksAHardLinkAndTheOtherNameKeepsTheOldText) {
    const std::string Path = WriteFile("doc.js", "old");
    fs::create_hard_link(Path, PathOf("other.js"));
    Document.Save(Path, u"new");
    EXPECT_EQ(ReadFile(Path), "new");
    EXPECT_EQ(ReadFile(PathOf("other.js")), "old");
    // The name now belongs to a new file, and the old one lives on as other.js, so the count falls
    // from two to one.
    EXPECT_EQ(fs::hard_link_count(Path), 1u);
}

TEST_F(DocumentFile, SaveOntoAPipeIsRefusedAndKeepsIt) {
    const std::string Fifo = PathOf("pipe.js");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    // Nobody reads this pipe, so opening it just for writing would wait forever; the type has to
    // be checked first.
    EXPECT_EQ(ErrorOf([&] { Document.Save(Fifo, u"x"); }),
              "Cannot create file " + Fifo + ": it is not a regular file");
    EXPECT_TRUE(fs::is_fifo(Fifo));
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(DocumentFile, ANewFileGetsTheModeTheUmaskGives) {
    // The mask takes write from the group and everything from others: 0666 without 027 is 0640. A
    // new file left with a private 0600 would fail the check below.
    const mode_t Old = ::umask(027);
    Document.Save(PathOf("new.js"), u"x");
    ::umask(Old);
    EXPECT_EQ(fs::status(PathOf("new.js")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// What a sync was given (the path behind the descriptor) and what the saved
// file held at that moment.
struct TSyncSeen {
    std::string Synced;
    std::string Saved;
};

TEST_F(DocumentFile, SaveSyncsTheNewFileThenTheFolderOnceTheRenameIsDone) {
    const std::string Path = WriteFile("doc.js", "old");
    std::vector<TSyncSeen> Seen;
    // Called where Save would sync. Linux keeps a link from each open descriptor to its path under
    // /proc/self/fd, and reading the saved file at that moment shows whether the rename has
    // happened.
    TDocumentFile Recorded([&](int Fd) {
        Seen.push_back({fs::read_symlink("/proc/self/fd/" + std::to_string(Fd)), ReadFile(Path)});
        return ::fsync(Fd);
    });
    Recorded.Save(Path, u"new");
    // The paths under /proc have their links resolved, so the folder's path must be resolved too
    // before comparing.
    const fs::path Dir = fs::canonical(Folder.path().toStdString());
    // The first sync puts the content on disk before the name points to it, so a crash cannot
    // leave the name on an unfinished file. The second makes the rename itself last.
    ASSERT_EQ(Seen.size(), 2u);
    // The new file is made in the target's own folder, since a rename does not work across file
    // systems.
    EXPECT_EQ(fs::path(Seen[0].Synced).parent_path(), Dir);
    EXPECT_NE(Seen[0].Synced, Dir / "doc.js") << "the new file, before the rename";
    EXPECT_EQ(Seen[0].Saved, "old");
    EXPECT_EQ(Seen[1].Synced, Dir.string());
    EXPECT_EQ(Seen[1].Saved, "new");
}

TEST_F(DocumentFile, AFailedSyncFailsTheSave) {
    // Left is what the file holds afterwards. A failure at call 1 comes before the rename, so the
    // old text stays; at call 2 the new text is already in place, though the save reports an
    // error. EINVAL means that the descriptor does not support syncing, which is no failure of the
    // write.
    const struct {
        const char* Name;
        int FailingCall;  // 1: the new file's sync, 2: the folder's
        int Errno;
        const char* Reason;  // empty: the save succeeds
        const char* Left;
    } Cases[] = {
        {"file", 1, EIO, "Input/output error", "old"},
        {"folder", 2, EIO, "Input/output error", "new"},
        {"folder cannot be synced", 2, EINVAL, "", "new"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string Path = WriteFile("doc.js", "old");
        int Calls = 0;
        TDocumentFile Failing([&](int Fd) {
            // Calls count from 1 for each case; the others run the real fsync.
            if (++Calls != Case.FailingCall) return ::fsync(Fd);
            // Set as fsync would set it, because the reason in the message comes from it.
            errno = Case.Errno;
            return -1;
        });
        const std::string Expected =
            *Case.Reason ? "Cannot create file " + Path + ": " + Case.Reason : "";
        EXPECT_EQ(ErrorOf([&] { Failing.Save(Path, u"new"); }), Expected);
        EXPECT_EQ(ReadFile(Path), Case.Left);
        EXPECT_EQ(EntriesInFolder(), 1u) << "no new file is left behind";
    }
}

TEST_F(DocumentFile, SaveKeepsTheOwnerAndGroupWhereAllowed) {
    // Files of other users and groups need root to make.
    if (!RunningAsRoot()) GTEST_SKIP() << "not root: cannot make files of other owners";
    constexpr uid_t Editor = OrdinaryUser, Other = 4322;
    constexpr gid_t EditorsGroup = OrdinaryUser, Staff = 4350, Strangers = 4360;
    fs::permissions(Folder.path().toStdString(), fs::perms::all);
    // A user who is not root cannot give a file away and can only set a group he belongs to. Staff
    // is an extra group of Editor and can be kept; Strangers is not, so that file ends up with
    // Editor's own IDs.
    const struct {
        const char* Name;
        bool AsEditor;  // saved by Editor (in Staff), or by root
        uid_t Owner;
        gid_t Group;
        uid_t SavedOwner;
        gid_t SavedGroup;
    } Cases[] = {
        {"root keeps both", false, Other, Staff, Other, Staff},
        {"a member keeps the group", true, Editor, Staff, Editor, Staff},
        {"a stranger's group cannot be given", true, Other, Strangers, Editor, EditorsGroup},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string Path = WriteFile("doc.js", "old");
        // The owner is set before the mode, since a change of owner may clear the set-group-ID
        // bit.
        ASSERT_EQ(::chown(Path.c_str(), Case.Owner, Case.Group), 0);
        // Group-writable, set-group-ID: the mode survives the change of owner.
        ASSERT_EQ(::chmod(Path.c_str(), 02666), 0);
        {
            // Stays empty when root saves. Otherwise its end brings root back before the result is
            // looked at.
            std::optional<TActingAs> Acting;
            if (Case.AsEditor) Acting.emplace(Editor, EditorsGroup, std::vector<gid_t>{Staff});
            // Had the switch failed, root would do the save and the owners below would prove
            // nothing.
            ASSERT_TRUE(!Acting || Acting->Ok);
            EXPECT_EQ(ErrorOf([&] { Document.Save(Path, u"new"); }), "");
        }
        struct stat Saved {};
        ASSERT_EQ(::stat(Path.c_str(), &Saved), 0);
        EXPECT_EQ(ReadFile(Path), "new");
        EXPECT_EQ(Saved.st_uid, Case.SavedOwner);
        EXPECT_EQ(Saved.st_gid, Case.SavedGroup);
        // The mode is compared only where the group was kept, as its group bits would otherwise
        // speak for other people.
        if (Case.SavedGroup == Case.Group) {
            // The mask leaves out the file type, which st_mode holds as well.
            EXPECT_EQ(Saved.st_mode & 07777, 02666u);
        }
    }
}

TEST_F(DocumentFile, Latin1DocumentGainingAEuroSignIsSavedAsUtf8) {
    const std::string Path = WriteFile("doc.js", "caf\xE9\r\n");
    std::u16string Text = Document.Load(Path);
    Text += u"\u20ac";
    EXPECT_EQ(Document.Save(Path, Text), TSaveOutcome::SavedAsUtf8);
    EXPECT_EQ(ReadFile(Path), "caf\xC3\xA9\r\n\xE2\x82\xAC");
    // The document itself moves to UTF-8, so its next save starts from there.
    EXPECT_EQ(Document.Format(), (TTextFormat{TTextEncoding::Utf8, TLineBreak::CrLf}));
    EXPECT_EQ(Document.Load(Path), Text) << "nothing typed is lost";
}

TEST_F(DocumentFile, ResetGivesANewDocumentsFormat) {
    // FF makes this Latin-1 with CR LF, unlike a new document in both respects.
    Document.Load(WriteFile("doc.js", "\xFF\r\n"));
    Document.Reset();
    Document.Save(PathOf("new.js"), u"a\r\nb");
    // The CR LF in the text is only the form in memory; without the reset it would also have been
    // written.
    EXPECT_EQ(ReadFile(PathOf("new.js")), "a\nb");
}

TEST_F(DocumentFile, StampsTellTheFileReadOrSavedFromItsNextVersions) {
    EXPECT_FALSE(Document.LastStamp().Exists) << "a new document has no file";
    const std::string Path = WriteFile("doc.js", "one");
    Document.Load(Path);
    const TFileStamp Read = Document.LastStamp();
    EXPECT_TRUE(Read.Exists);
    EXPECT_EQ(Read.Size, 3);
    // Stamp looks at the disk now, while LastStamp is what the last load or save noted; equal
    // stamps mean that nobody else changed the file.
    EXPECT_EQ(Document.Stamp(Path), Read);

    // Replaced by renaming, as many editors save: same size, another file.
    const std::string Other = WriteFile("other.js", "two");
    // Both texts have three bytes, so a stamp that knew only the size would miss the change.
    fs::rename(Other, Path);
    EXPECT_NE(Document.Stamp(Path), Read);

    Document.Save(Path, u"three");
    EXPECT_EQ(Document.LastStamp(), Document.Stamp(Path)) << "a save is our own change";
    EXPECT_EQ(Document.LastStamp().Size, 5);

    fs::remove(Path);
    // A missing file gives a stamp without Exists rather than an error.
    EXPECT_FALSE(Document.Stamp(Path).Exists);
    Document.Reset();
    EXPECT_FALSE(Document.LastStamp().Exists);
}

TEST_F(DocumentFile, ARestoredFormatIsWhatSavingWrites) {
    // These numbers belong to no file, so Restore must take the stamp as given, without looking at
    // the disk.
    const TFileStamp Stamp{true, 1, 2, 3, 4, 5};
    Document.Restore({TTextEncoding::Latin1, TLineBreak::CrLf, true}, Stamp);
    EXPECT_EQ(Document.LastStamp(), Stamp);
    // The format says mixed, yet no notice is pending: a restore must not raise it again.
    EXPECT_FALSE(Document.TakeMixedLineBreaksNotice()) << "the notice was given when it was read";
    Document.Save(PathOf("doc.js"), u"caf\u00e9\r\nx");
    // A default format would have given C3 A9 and a bare LF.
    EXPECT_EQ(ReadFile(PathOf("doc.js")), "caf\xE9\r\nx");
}

}  // namespace
