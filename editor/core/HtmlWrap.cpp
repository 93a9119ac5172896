/*
 * Joins a fixed head, the text and a fixed tail, reserving their total size first to avoid
 * regrowing the block.
 */
#include "HtmlWrap.h"

std::u16string HtmlScriptBlock(std::u16string_view Text) {
    constexpr std::u16string_view Head = u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!--\r\n";
    constexpr std::u16string_view Tail = u"\r\n-->\r\n</SCRIPT>";
    std::u16string Block;
    Block.reserve(Head.size() + Text.size() + Tail.size());
    Block.append(Head).append(Text).append(Tail);
    return Block;
}
