#pragma once

#include <string>
#include <string_view>

// Text wrapped in an HTML script block, as "Copy as HTML" puts it on the
// clipboard: the opening tag and "<!--" on lines of their own, Text
// unchanged, then "-->" and the closing tag, with no line break after it.
std::u16string HtmlScriptBlock(std::u16string_view Text);
