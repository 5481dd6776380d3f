#pragma once

#include <SQLiteCpp/Database.h>

#include <array>

namespace quorvel::db {

// What became of a queued letter, and why a contact was left out of the queue.
inline constexpr const char* kLetterWaiting = "waiting";
inline constexpr const char* kLetterSent = "sent";
inline constexpr const char* kLetterSkipped = "skipped";
inline constexpr const char* kLetterDeleted = "deleted";  // the contact went while queued
inline constexpr const char* kLeftOutNoAddress = "no_address";
inline constexpr const char* kLeftOutRecent = "recent";  // e-mailed within the follow-up days

// Every value the tables take, in this order: their CHECKs and the interface's types are made
// from these.
inline constexpr std::array kLetterStates{kLetterWaiting, kLetterSent, kLetterSkipped,
                                          kLetterDeleted};
inline constexpr std::array kLeftOutReasons{kLeftOutNoAddress, kLeftOutRecent};

// The one mail queue (a run of letters written one by one) and its letters, so that a run
// survives a closed window, a crash or a restart.
void create_mail_queue_tables(SQLite::Database& connection);

}  // namespace quorvel::db
