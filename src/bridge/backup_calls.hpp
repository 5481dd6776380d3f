#pragma once

#include "bridge/host_call_context.hpp"

namespace quorvel {

// host.back_up_if_due {}: the backup at start when one is due → {"backup": Backup | null}.
void back_up_if_due_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                         const Completion& done);
// host.back_up_now {} → the new Backup.
void back_up_now_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                      const Completion& done);
// host.list_backups {} → [Backup with "practices" and "contacts", or with "error"], newest
// first.
void list_backups_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                       const Completion& done);
// host.restore_backup {"name"} → {"restored": Backup, "safety": Backup}.
void restore_backup_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                         const Completion& done);

}  // namespace quorvel
