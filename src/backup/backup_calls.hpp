#pragma once

#include <string>
#include <vector>

#include "backup/backup_answers.hpp"
#include "commands/db_state.hpp"
#include "result/background.hpp"
#include "result/result.hpp"

// The backups' host calls. Writing and checking backups runs off the main thread; a restore
// runs on it, so that no other call touches the data while it is being replaced.
namespace quorvel {

// host.back_up_if_due {}: the backup at start when one is due → {"backup": Backup | null}.
Background<BackupAtStart> back_up_if_due_call(DbState& state);
// host.back_up_now {} → the new Backup.
Background<Backup> back_up_now_call(DbState& state);
// host.list_backups {} → [Backup with "practices" and "contacts", or with "error"], newest
// first.
Background<std::vector<Backup>> list_backups_call(DbState& state);
// host.restore_backup {"name"} → {"restored": Backup, "safety": Backup}.
Result<RestoreOutcome> restore_backup_call(DbState& state, const std::string& name);

}  // namespace quorvel
