#include "host/gtk/desktop_services.hpp"

#include <gdk/gdk.h>
#include <gio/gio.h>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "export/export_outcome.hpp"
#include "host/gtk/save_dialog.hpp"
#include "result/call_errors.hpp"

namespace quorvel {

namespace {

void on_url_opened(GObject* /*source*/, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Completion> done(static_cast<Completion*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    (*done)(std::string("null"));
    return;
  }
  std::string text = call_errors::open_failed(error->message);
  g_error_free(error);
  (*done)(Error{std::move(text)});
}

struct BackgroundJob {
  std::function<CallResult()> work;
  Completion done;
  std::optional<CallResult> answer;  // set on the worker thread
};

// Turns anything thrown into an Error, since an exception must not leave the worker thread through
// GLib's C code.
CallResult answer_of(const std::function<CallResult()>& work) {
  try {
    return work();
  } catch (const std::exception& failure) {
    return Error{std::string("unexpected failure: ") + failure.what()};
  } catch (...) {
    return Error{"unexpected failure"};
  }
}

void run_job(GTask* task, gpointer /*source*/, gpointer data, GCancellable* /*cancellable*/) {
  auto* job = static_cast<BackgroundJob*>(data);
  // Stored before the task returns, because on_job_finished reads it without a check. The worker
  // leaves `done` alone; that is called on the main thread.
  job->answer.emplace(answer_of(job->work));
  g_task_return_boolean(task, TRUE);
}

void on_job_finished(GObject* /*source*/, GAsyncResult* /*result*/, gpointer data) {
  std::unique_ptr<BackgroundJob> job(static_cast<BackgroundJob*>(data));
  job->done(std::move(*job->answer));
}

}  // namespace

void DesktopServices::open_url(const std::string& url, Completion done) {
  // With a display, the launch context carries it and the start-up notification to the
  // handler; without one (tests of the opener) GIO launches without a context.
  GdkDisplay* display = gdk_display_get_default();
  GAppLaunchContext* context =
      display == nullptr ? nullptr
                         : G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display));
  g_app_info_launch_default_for_uri_async(url.c_str(), context, nullptr, on_url_opened,
                                          new Completion(std::move(done)));
  if (context != nullptr) {
    g_object_unref(context);
  }
}

void DesktopServices::run_in_background(std::function<CallResult()> work, Completion done) {
  auto* job = new BackgroundJob{std::move(work), std::move(done), {}};
  // The task's callback runs in the main context of the calling (main) thread.
  GTask* task = g_task_new(nullptr, nullptr, on_job_finished, job);
  // No free function is given: on_job_finished deletes the job, and a second owner would delete it
  // twice.
  g_task_set_task_data(task, job, nullptr);
  g_task_run_in_thread(task, run_job);
  // The running task holds its own reference.
  g_object_unref(task);
}

void DesktopServices::save_export(const std::string& suggested_name, ExportWriter write,
                                  Completion done) {
  ask_save_path(suggested_name, [this, write = std::move(write), done = std::move(done)](
                                    std::optional<std::filesystem::path> path) mutable {
    if (!path) {
      return done(to_json_text(ExportCancelled{}));
    }
    // Writing 50,000 contacts takes a moment; the window stays responsive meanwhile.
    run_in_background(
        [write = std::move(write), path = *path]() -> CallResult {
          Result<ExportSummary> written = write(path);
          if (!written) {
            return std::move(written).error();
          }
          return to_json_text(ExportOutcome{path.string(),
                                            {},
                                            {},
                                            static_cast<std::int64_t>(written->count),
                                            static_cast<std::int64_t>(written->cut)});
        },
        std::move(done));
  });
}

std::optional<std::filesystem::path> DesktopServices::chosen_file(std::string_view name) const {
  for (const std::filesystem::path& file : chosen_) {
    // Compares the last path component only; of two files with the same name, the first in the
    // list is answered.
    if (file.filename() == name) {
      return file;
    }
  }
  return std::nullopt;
}

void DesktopServices::remember_chosen(std::vector<std::filesystem::path> files) {
  // Replaces the earlier list, so files chosen before are no longer found.
  chosen_ = std::move(files);
}

}  // namespace quorvel
