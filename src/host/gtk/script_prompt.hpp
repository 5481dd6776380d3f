#pragma once

#include <webkit/webkit.h>

#include <string>
#include <string_view>

namespace quorvel {

inline constexpr const char* kPromptTitle = "Quorvel CRM";

// The label of the button that says yes to `question`: the verb it begins with when it names
// one the page asks about ("Delete Ann Lee?" → "Delete"), else "OK".
std::string prompt_verb(std::string_view question);

// The page's yes/no questions (window.confirm) are asked in the program's own dialog, titled
// with its name and answered with the question's verb or Cancel, instead of WebKit's sheet
// titled with the page's address. The page waits for the answer as it does for the standard
// prompt.
void ask_page_questions_natively(WebKitWebView* view);

}  // namespace quorvel
