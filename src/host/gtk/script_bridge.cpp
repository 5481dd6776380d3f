#include "host/gtk/script_bridge.hpp"

#include <memory>
#include <optional>
#include <string>

#include "lib/memory_release.hpp"

namespace quorvel {

namespace {

struct GCharDeleter {
  void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GCharDeleter>;

struct ObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using JscValuePtr = std::unique_ptr<JSCValue, ObjectDeleter>;

// The reply stays valid until answered, which may be later (the opener and the workbook
// reader answer from the main loop).
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  void answer(const CallResult& result) const {
    if (!result) {
      webkit_script_message_reply_return_error_message(reply_, result.error().message.c_str());
      return;
    }
    if (is_large_answer(result)) {
      return answer_from_own_machine(*result);
    }
    JscValuePtr value(jsc_value_new_string(context_, result->c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  // A string made in the message's context stays in that context's heap until its next
  // collection, which in this process, where no script runs, may not come for a long time:
  // over 100 MiB after the contacts lists were read. A large answer is made in a virtual
  // machine of its own instead, whose heap goes with it once the reply has copied the text.
  void answer_from_own_machine(const std::string& text) const {
    JSCVirtualMachine* machine = jsc_virtual_machine_new();
    JSCContext* context = jsc_context_new_with_virtual_machine(machine);
    {
      JscValuePtr value(jsc_value_new_string(context, text.c_str()));
      webkit_script_message_reply_return_value(reply_, value.get());
    }
    g_object_unref(context);
    g_object_unref(machine);
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

std::optional<std::string> string_property(JSCValue* message, const char* key) {
  JscValuePtr value(jsc_value_object_get_property(message, key));
  if (!jsc_value_is_string(value.get())) {
    return std::nullopt;
  }
  return std::string(GText(jsc_value_to_string(value.get())).get());
}

gboolean on_message(WebKitUserContentManager* /*manager*/, JSCValue* message,
                    WebKitScriptMessageReply* reply, gpointer bridge) {
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
  const bool is_object = jsc_value_is_object(message);
  const std::optional<std::string> name =
      is_object ? string_property(message, "name") : std::nullopt;
  const std::optional<std::string> args =
      is_object ? string_property(message, "args") : std::nullopt;
  if (!name || !args) {
    pending->answer(Error{"malformed call: expected {name: string, args: JSON text}"});
    return TRUE;
  }
  g_debug("call %s", name->c_str());
  static_cast<Bridge*>(bridge)->call(*name, *args, [pending, name = *name](CallResult result) {
    g_debug("answered %s", name.c_str());
    pending->answer(result);
    // The text now lives in the page; after a large answer the pages it and the records
    // behind it took go back to the system.
    const bool large = is_large_answer(result);
    result = CallResult(std::string());
    if (large) {
      give_back_freed_memory();
    }
  });
  return TRUE;
}

}  // namespace

void connect_script_bridge(WebKitUserContentManager* manager, Bridge& bridge) {
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, kScriptHandlerName, nullptr);
  g_signal_connect(
      manager, (std::string("script-message-with-reply-received::") + kScriptHandlerName).c_str(),
      G_CALLBACK(on_message), &bridge);
}

}  // namespace quorvel
