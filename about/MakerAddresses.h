#pragma once

#include <QString>

// The maker's addresses, kept as settings under Tarnwick/Quillet, group
// "Options"; each falls back to its default when the setting is missing.

// The home page the About dialog links to (value "Homepage").
QString HomepageAddress();
// The e-mail address the About dialog links to (value "Email").
QString EmailAddress();
// The maker's web page the toolbar's website button opens (value "Webpage");
// a different address from the home page.
QString WebPageAddress();
