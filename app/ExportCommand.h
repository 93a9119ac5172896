#pragma once

// "quillet --export-html FILE": the page of FILE, coloured as the editor
// colours it, on standard output, without a window or a display. FILE is read
// as Open reads it; what Open refuses goes to standard error with Open's
// message, as does a failed write to standard output.

// Whether the arguments ask for the export (the first of them is the option).
bool AsksForHtmlExport(int argc, char* argv[]);

// Runs the export the arguments ask for. Returns the exit status: 0 the page
// is written, 1 the file is refused or the page could not be written, 2 the
// arguments are not "--export-html FILE".
int RunHtmlExport(int argc, char* argv[]);
