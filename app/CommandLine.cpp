/*
 * Decides, before any application object exists, whether the editor starts. ReadCommandLine
 * decodes the arguments, drops the toolkit's options and parses the rest. Help and version end
 * with status 0, a wrong command line with 2; otherwise the positional arguments become start
 * files and the empty result tells the caller to go on.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

const QString ExportOption = QStringLiteral("export-html");
const QString HelpOption = QStringLiteral("help");

// The toolkit's own options, which QApplication reads from the same command
// line: those that take a value, and those that stand alone.
const QStringList ToolkitValueOptions = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
const QStringList ToolkitFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Arguments without the toolkit's options (and their values), up to "--".
QStringList WithoutToolkitOptions(const QStringList& Arguments) {
    QStringList Kept;
    bool Options = true;
    // "quillet -platform offscreen a.js" leaves "quillet a.js". The program's name is kept as
    // well, because the parser expects it as the first item.
    for (qsizetype Index = 0; Index < Arguments.size(); ++Index) {
        const QString& Argument = Arguments[Index];
        // From "--" on everything is kept, the "--" too, so the parser also takes what follows as
        // file names even when it begins with a dash.
        if (Argument == QStringLiteral("--")) Options = false;
        const bool Dashed = Options && Argument.startsWith('-');
        // Strips one or two dashes and whatever follows an equals sign: "--style=fusion" gives
        // "style".
        const QString Name =
            Argument.mid(Argument.startsWith(QStringLiteral("--")) ? 2 : 1).section('=', 0, 0);
        if (Dashed && ToolkitFlags.contains(Name)) continue;
        if (Dashed && Name == QStringLiteral("qmljsdebugger")) continue;
        if (Dashed && ToolkitValueOptions.contains(Name)) {
            // Without an equals sign the value is the next argument, which is skipped too. If the
            // option comes last, Index merely passes the end and the loop stops.
            if (!Argument.contains('=')) ++Index;
            continue;
        }
        Kept << Argument;
    }
    return Kept;
}

void Print(std::FILE* Stream, const QString& Text) {
    std::fputs(Text.toLocal8Bit().constData(), Stream);
}

// The parser names the program only once the application exists.
QString HelpText(const QCommandLineParser& Parser) {
    QString Text = Parser.helpText();
    Text.replace(QStringLiteral("<executable_name>"), QStringLiteral("quillet"));
    return Text;
}

void DescribeArguments(QCommandLineParser& Parser) {
    Parser.setApplicationDescription(
        QStringLiteral("Quillet, an editor for JavaScript files.\n"
                       "The first FILE opens in the window, each further one in a window of "
                       "its own;\na FILE that is not there starts a new document of that name."));
    // Not addHelpOption: its --help-all lists the toolkit's options, which
    // only a running application knows.
    Parser.addOption(QCommandLineOption({QStringLiteral("h"), HelpOption, QStringLiteral("?")},
                                        QStringLiteral("Displays this help.")));
    Parser.addVersionOption();
    Parser.addOption(QCommandLineOption(
        ExportOption,
        QStringLiteral("Writes FILE's HTML page to standard output, with no window "
                       "(the only argument after it)."),
        QStringLiteral("FILE")));
    Parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A file to edit; FILE:LINE or FILE:LINE:COLUMN puts the caret there, "
                       "as does +LINE before FILE."),
        QStringLiteral("[FILE[:LINE[:COLUMN]] | +LINE FILE]..."));
}

std::vector<std::string> Utf8List(const QStringList& List) {
    std::vector<std::string> Strings;
    // toStdString gives UTF-8 whatever the locale, whereas the arguments arrived in the local
    // encoding.
    for (const QString& Item : List) Strings.push_back(Item.toStdString());
    return Strings;
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char* argv[], std::vector<TStartFile>& Files) {
    // These setters are static, so they work without an application object.
    QCoreApplication::setApplicationName(QStringLiteral("Quillet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QCommandLineParser Parser;
    DescribeArguments(Parser);
    QStringList Arguments;
    for (int Index = 0; Index < argc; ++Index) Arguments << QString::fromLocal8Bit(argv[Index]);
    // parse only reports a failure; process would need the application object and would end the
    // program by itself.
    if (!Parser.parse(WithoutToolkitOptions(Arguments))) {
        Print(stderr, Parser.errorText() + QStringLiteral("\n\n") + HelpText(Parser));
        return 2;
    }
    // Tested before the version, so help wins when both are given.
    if (Parser.isSet(HelpOption)) {
        Print(stdout, HelpText(Parser));
        return 0;
    }
    if (Parser.isSet(QStringLiteral("version"))) {
        Print(stdout, QStringLiteral("Quillet " QUILLET_VERSION "\n"));
        return 0;
    }
    // The parser knows this option for the help text and accepts it at any position, but
    // AsksForHtmlExport recognises it only as the first argument. Here it is therefore a usage
    // error.
    if (Parser.isSet(ExportOption)) {
        std::fputs("Usage: quillet --export-html FILE\n", stderr);
        return 2;
    }
    // Files is assigned only when nothing throws, so after an error it is as the caller left it.
    // current_path itself throws when the working directory no longer exists.
    try {
        Files = ReadStartFiles(Utf8List(Parser.positionalArguments()),
                               std::filesystem::current_path().string());
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 2;
    }
    return std::nullopt;
}
