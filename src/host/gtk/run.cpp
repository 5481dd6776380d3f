#include "host/gtk/run.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bridge/bridge.hpp"
#include "host/gtk/app_context.hpp"
#include "host/gtk/app_menu.hpp"
#include "host/gtk/desktop_services.hpp"
#include "host/gtk/file_chooser.hpp"
#include "host/gtk/main_window.hpp"
#include "host/gtk/stack_thread.hpp"
#include "lib/startup.hpp"

namespace quorvel {

namespace {

[[noreturn]] void fail_startup(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::exit(kStartupFailureStatus);
}

// What the running program holds. It lives in run's frame, which never returns: the
// connection closes with the process.
struct Application {
  Application(DesktopServices& shared_services, Bridge& shared_bridge)
      : services(shared_services), bridge(shared_bridge) {}

  DesktopServices& services;
  Bridge& bridge;
  const AppContext* context = nullptr;
  GtkWindow* window = nullptr;
  std::unique_ptr<DbState> state;
};

// The start-up hook. It runs on the main thread, where the page's calls are served, so no
// call is answered before the state is registered.
void open_database(Application& application) {
  Result<std::unique_ptr<DbState>> opened = open_default_database();
  if (!opened) {
    fail_startup(opened.error().message);
  }
  application.state = std::move(*opened);
  application.bridge.set_state(application.state.get());
}

void on_activate(GtkApplication* app, gpointer data) {
  auto& application = *static_cast<Application*>(data);
  // Started again while running: show the one window instead of a second one.
  if (application.window != nullptr) {
    gtk_window_present(application.window);
    return;
  }
  install_app_menu(app);
  application.window = create_main_window(app, *application.context, application.bridge);
  connect_file_chooser(WEBKIT_WEB_VIEW(gtk_window_get_child(application.window)),
                       application.services);
  open_database(application);
}

AppContext build_context_or_exit() {
  std::optional<Result<AppContext>> built;
  if (!run_on_thread_with_stack(kContextStackSize, "context-build",
                                [&built] { built.emplace(build_app_context()); })) {
    fail_startup("unable to create thread with 8MiB stack");
  }
  if (!*built) {
    fail_startup("the generated application context failed during creation: " +
                 built->error().message);
  }
  return std::move(**built);
}

}  // namespace

void run() {
  GtkApplication* app = gtk_application_new(kAppIdentifier, G_APPLICATION_DEFAULT_FLAGS);
  DesktopServices services;
  Bridge bridge(services);
  Application application(services, bridge);
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), &application);

  const AppContext context = build_context_or_exit();
  application.context = &context;
  g_set_prgname(context.identity.product_name.c_str());
  g_set_application_name(context.window.title.c_str());

  if (!gtk_init_check()) {
    fail_startup("failed to run the application: cannot open the display");
  }
  // No arguments: the program takes no options, and GApplication must not parse any.
  const int status = g_application_run(G_APPLICATION(app), 0, nullptr);
  if (status != 0) {
    fail_startup("failed to run the application: exit status " + std::to_string(status));
  }
  std::exit(0);
}

}  // namespace quorvel
