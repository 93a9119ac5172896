#pragma once

#include <string>
#include <string_view>

// Path helpers in the Linux form: "/" separates folders.

// The folder part of Path: up to its last "/", without that "/" unless it is
// the root. The folder of /opt/q/quillet is /opt/q, of /quillet is /, of a bare
// name empty.
std::string FileFolder(std::string_view Path);

// Name inside Folder: Name alone when Folder is empty, otherwise one "/"
// between them, so an absolute folder always gives an absolute path.
std::string JoinPath(std::string_view Folder, std::string_view Name);

// Whether two paths name the same file as the file system compares names:
// byte for byte, so /a.js and /A.JS are two files.
bool SamePath(std::string_view A, std::string_view B);

// The folder of the running program, from /proc/self/exe; empty when the
// system does not say.
std::string ExeFolder();
