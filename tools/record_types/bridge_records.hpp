#pragma once

#include <array>
#include <tuple>

#include "db/mail_queue_tables.hpp"
#include "db/schema.hpp"
#include "interface_writer.hpp"
#include "records/change_done.hpp"
#include "records/contact.hpp"
#include "records/deleted_record.hpp"
#include "records/history_entry.hpp"
#include "records/mail_queue.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/sender_profile.hpp"
#include "records/stats.hpp"
#include "records/template.hpp"

// The records that cross the bridge, with the names the interface knows them by.
namespace quorvel::record_types {

// The kinds the history table's CHECK allows, in its order (a test compares the two).
inline constexpr std::array kHistoryKinds{db::kEntryEmailed, db::kEntryMarkedSent,
                                          db::kEntryMarkedUnsent, db::kEntryNote};

// What an entry of the store of deleted records is.
inline constexpr std::array kDeletedKinds{kDeletedPractice, kDeletedContact};

// In the order their interfaces are written.
inline constexpr std::tuple kBridgeRecords{
    Named<Practice>{"Practice"},
    Named<Contact>{"Contact"},
    Named<HistoryEntry>{"HistoryEntry", {"kind", "HistoryKind", kHistoryKinds}},
    Named<Template>{"Template"},
    Named<PracticeWithContacts>{"PracticeWithContacts"},
    Named<CategoryCount>{"CategoryCount"},
    Named<Stats>{"Stats"},
    Named<QueuedLetter>{"QueuedLetter", {"state", "LetterState", db::kLetterStates}},
    Named<LeftOutContact>{"LeftOutContact", {"reason", "LeftOutReason", db::kLeftOutReasons}},
    Named<MailQueue>{"MailQueue"},
    Named<ChangeDone>{"ChangeDone"},
    Named<DeletedRecord>{"DeletedRecord", {"kind", "DeletedKind", kDeletedKinds}},
    Named<SenderProfile>{"SenderProfile"},
};

}  // namespace quorvel::record_types
