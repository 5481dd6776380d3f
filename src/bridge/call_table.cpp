#include "bridge/call_table.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backup/backup_calls.hpp"
#include "bridge/call_values.hpp"
#include "bridge/streamed_import.hpp"
#include "commands/commands.hpp"
#include "commands/field_commands.hpp"
#include "export/export_calls.hpp"
#include "import/import_calls.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

namespace {

// The arguments calls declare, each a key and the strict reader of its value.
constexpr Argument<Practice> kPractice{"practice", read_practice};
constexpr Argument<Contact> kContact{"contact", read_contact};
constexpr Argument<Template> kTemplate{"template", read_template};
constexpr Argument<SenderProfile> kProfile{"profile", read_sender_profile};
constexpr Argument<std::vector<PracticeWithContacts>> kPractices{"practices",
                                                                 read_practices_with_contacts};
constexpr Argument<std::int64_t> kId{"id", read_integer};
constexpr Argument<std::int64_t> kPracticeId{"practiceId", read_integer};
constexpr Argument<bool> kEmailed{"emailed", read_flag};
constexpr Argument<std::string> kNote{"note", read_text};
constexpr Argument<std::string> kTemplateCategory{"template_category", read_text};
constexpr Argument<std::string> kTemplateTitle{"template_title", read_text};
constexpr Argument<std::string> kSubject{"subject", read_text};
constexpr Argument<std::string> kUrl{"path", read_allowed_url};
constexpr Argument<std::string> kFileData{"data", read_file_data};
constexpr Argument<std::string> kSheetName{"sheet", read_string};
constexpr Argument<std::string> kFileName{"name", read_string};
constexpr Argument<std::int64_t> kPreview{"preview", read_integer};
constexpr Argument<std::vector<std::size_t>> kSheets{"sheets", read_positions};
// Filling a stored record's empty fields is asked for; a page that does not know of it never
// asks.
constexpr Argument<bool> kFillEmpty{"fill_empty", read_flag,
                                    []() -> Result<bool> { return false; }};
constexpr Argument<std::int64_t> kSheetPosition{"sheet", read_integer};
constexpr Argument<std::vector<std::string>> kFieldNames{"fields", read_strings};
// No practice chosen for every contact, no category chosen for every practice.
constexpr Argument<std::string> kAllIn{"all_in", read_text,
                                       []() -> Result<std::string> { return std::string(); }};
constexpr Argument<std::string> kChosenCategory{
    "category", read_text, []() -> Result<std::string> { return std::string(); }};
constexpr Argument<std::string> kBackupName{"name", read_backup_name};
constexpr Argument<std::vector<std::int64_t>> kContactIds{"ids", read_ids};
constexpr Argument<std::vector<std::int64_t>> kIds{"ids", read_identifiers};
constexpr Argument<std::string> kCategory{"category", read_text};
constexpr Argument<std::int64_t> kUndo{"undo", read_integer};
constexpr Argument<std::vector<std::int64_t>> kDeletedPractices{"practices", read_identifiers};
constexpr Argument<std::vector<std::int64_t>> kDeletedContacts{"contacts", read_identifiers};
constexpr Argument<std::string> kBody{"body", read_text};
constexpr Argument<std::optional<std::int64_t>> kTemplateId{"template_id", read_optional_integer};
constexpr Argument<bool> kIncludeRecent{"include_recent", read_flag};
constexpr Argument<std::int64_t> kFollowUpDays{"follow_up_days", read_integer};
constexpr Argument<std::int64_t> kPosition{"position", read_integer};
constexpr Argument<std::string> kStep{"step", read_text};
constexpr Argument<std::string> kKind{"kind", read_text};
constexpr Argument<std::int64_t> kKeep{"keep", read_integer};
constexpr Argument<std::vector<std::int64_t>> kMerged{"merged", read_identifiers};
constexpr Argument<std::vector<FieldWinner>> kWinners{"winners", read_field_winners};
constexpr Argument<Activity> kActivity{"activity", read_activity};
constexpr Argument<std::int64_t> kPlanPractice{"practice_id", read_integer};
constexpr Argument<std::string> kDue{"due", read_text};
constexpr Argument<std::string> kText{"text", read_text};
constexpr Argument<std::int64_t> kWeeks{"weeks", read_integer};
constexpr Argument<std::optional<std::int64_t>> kPracticeWeeks{"weeks", read_optional_integer};
constexpr Argument<std::string> kUntil{"until", read_text};
constexpr Argument<std::string> kToday{"today", read_text};
constexpr Argument<std::string> kFollowUpBefore{"follow_up_before", read_text};
constexpr Argument<std::vector<std::int64_t>> kPracticeIds{"practice_ids", read_identifiers};

// Opening with a chosen program (a `with` key) would let the page start any program on the
// system: the call declares only the URL, so that key is refused.
Result<call_rows::UrlToOpen> open_url(std::string url) {
  return call_rows::UrlToOpen{std::move(url)};
}

// Every call the page may make, one row each; any other name is refused.
const std::array kCalls{
    command<get_practices>("get_practices"),
    command<upsert_practice, kPractice>("upsert_practice"),
    command<delete_practice, kId>("delete_practice"),
    command<get_practices_with_contacts>("get_practices_with_contacts"),
    command<get_practice_with_contacts, kId>("get_practice_with_contacts"),
    command<get_contacts>("get_contacts"),
    command<get_contact, kId>("get_contact"),
    command<upsert_contact, kContact>("upsert_contact"),
    command<delete_contact, kId>("delete_contact"),
    command<mark_emailed, kId, kEmailed>("mark_emailed"),
    command<mark_practice_emailed, kPracticeId, kEmailed>("mark_practice_emailed"),
    command_stored_as_read<import_contacts, import_contacts_from_text, kPractices>(
        "import_contacts"),
    command<get_stats>("get_stats"),
    command<get_templates>("get_templates"),
    command<upsert_template, kTemplate>("upsert_template"),
    command<delete_template, kId>("delete_template"),
    command<get_contact_history, kId>("get_contact_history"),
    command<add_contact_note, kId, kNote>("add_contact_note"),
    command<edit_contact_note, kId, kNote>("edit_contact_note"),
    command<delete_contact_note, kId>("delete_contact_note"),
    command<record_email_sent, kId, kTemplateCategory, kTemplateTitle, kSubject>(
        "record_email_sent"),
    command<get_sender_profile>("get_sender_profile"),
    command<save_sender_profile, kProfile>("save_sender_profile"),
    command<mark_contacts_emailed, kIds, kEmailed>("mark_contacts_emailed"),
    command<set_practices_category, kIds, kCategory>("set_practices_category"),
    command<delete_practices, kIds>("delete_practices"),
    command<delete_contacts, kIds>("delete_contacts"),
    command<undo_change, kUndo>("undo_change"),
    command<get_deleted>("get_deleted"),
    command<restore_deleted, kDeletedPractices, kDeletedContacts>("restore_deleted"),
    command<empty_deleted>("empty_deleted"),
    command<start_mail_queue, kIds, kTemplateId, kIncludeRecent, kFollowUpDays>("start_mail_queue"),
    command<get_mail_queue>("get_mail_queue"),
    command<send_mail_queue_letter, kPosition, kTemplateCategory, kTemplateTitle, kSubject>(
        "send_mail_queue_letter"),
    command<advance_mail_queue, kPosition, kStep>("advance_mail_queue"),
    command<set_mail_queue_text, kPosition, kTemplateId, kSubject, kBody>("set_mail_queue_text"),
    command<discard_mail_queue>("discard_mail_queue"),
    command<find_duplicates>("find_duplicates"),
    command<find_practice_duplicates, kPractice>("find_practice_duplicates"),
    command<find_contact_duplicates, kContact>("find_contact_duplicates"),
    command<dismiss_duplicates, kKind, kIds>("dismiss_duplicates"),
    command<merge_practices, kKeep, kMerged, kWinners>("merge_practices"),
    command<merge_contacts, kKeep, kMerged, kWinners>("merge_contacts"),
    command<log_activity, kActivity>("log_activity"),
    command<get_practice_timeline, kId>("get_practice_timeline"),
    command<get_contact_activities, kId>("get_contact_activities"),
    command<set_next_step, kPlanPractice, kDue, kText>("set_next_step"),
    command<complete_next_step, kId>("complete_next_step"),
    command<set_visit_interval, kPlanPractice, kPracticeWeeks>("set_visit_interval"),
    command<set_category_interval, kCategory, kWeeks>("set_category_interval"),
    command<get_category_intervals>("get_category_intervals"),
    command<snooze_visit, kPlanPractice, kUntil>("snooze_visit"),
    command<snooze_follow_up, kId, kUntil>("snooze_follow_up"),
    command<get_call_plan, kToday>("get_call_plan"),
    command<get_today, kToday, kFollowUpBefore>("get_today"),
    command<get_coverage, kToday>("get_coverage"),

    host_call<open_url, kUrl>("host.open_url"),
    host_call_taking_bytes<read_workbook_call, kFileData>("host.read_workbook"),
    host_call<read_delimited_call, kFileData, kSheetName>("host.read_delimited"),
    host_call_taking_bytes<preview_workbook_call, kFileData>("host.preview_workbook"),
    host_call<preview_delimited_call, kFileData, kSheetName>("host.preview_delimited"),
    host_call<preview_chosen_file_call, kFileName, kSheetName>("host.preview_chosen_file"),
    host_call<preview_practices_call, kPreview, kSheets>("host.preview_practices"),
    host_call<import_preview_call, kPreview, kSheets, kFillEmpty>("host.import_preview"),
    host_call<count_preview_import_call, kPreview, kSheets>("host.count_preview_import"),
    host_call<count_preview_duplicates_call, kPreview, kSheets>("host.count_preview_duplicates"),
    host_call<sheet_columns_call, kPreview, kSheetPosition>("host.sheet_columns"),
    host_call<map_sheet_call, kPreview, kSheetPosition, kFieldNames, kAllIn, kChosenCategory>(
        "host.map_sheet"),
    host_call<close_preview_call, kPreview>("host.close_preview"),
    host_call<back_up_if_due_call>("host.back_up_if_due"),
    host_call<back_up_now_call>("host.back_up_now"),
    host_call<list_backups_call>("host.list_backups"),
    host_call<restore_backup_call, kBackupName>("host.restore_backup"),
    host_call<export_workbook_call>("host.export_workbook"),
    host_call<export_selection_workbook_call, kContactIds>("host.export_selection_workbook"),
    host_call<export_csv_call, kContactIds>("host.export_csv"),
    host_call<export_vcard_call, kContactIds>("host.export_vcard"),
    host_call<export_timeline_csv_call, kPracticeIds>("host.export_timeline_csv"),
    host_call<export_calendar_call, kToday>("host.export_calendar"),
};

}  // namespace

const CallRow* find_call(std::string_view name) {
  for (const CallRow& row : kCalls) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace quorvel
