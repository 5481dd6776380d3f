/*
 * Decides each navigation of the web view by the scheme of its address. Returning FALSE leaves the
 * decision to WebKit's default handling, while ignoring it and returning TRUE refuses it.
 */
#include "host/gtk/navigation_guard.hpp"

#include <cstring>

#include "host/gtk/app_scheme.hpp"

namespace quorvel {

namespace {

bool inside_app(const char* uri) {
  // Gives null for text without a scheme, which then counts as outside; the result is ours to
  // free.
  char* scheme = g_uri_parse_scheme(uri);
  const bool inside = scheme != nullptr && std::strcmp(scheme, kAppScheme) == 0;
  g_free(scheme);
  return inside;
}

gboolean decide_policy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                       WebKitPolicyDecisionType type, gpointer /*unused*/) {
  // Refused whatever the address, even one within the app's scheme.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Response decisions, the remaining kind, are left to WebKit.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri != nullptr && inside_app(uri)) {
    return FALSE;
  }
  g_message("refused to leave the interface for %s", uri == nullptr ? "(no address)" : uri);
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

void guard_navigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), nullptr);
}

}  // namespace quorvel
