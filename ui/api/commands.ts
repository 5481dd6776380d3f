// One wrapper per back-end call. They pass answers and failures through unchanged: every
// caller decides itself what a failure means to the user. Every write is announced once it ends.
import { readFileAsBase64 } from "./fileBase64";
import { invokeBytesCall, invokeCommand } from "./transport";
import { announced } from "./writes";
import type {
  Activity,
  Backup,
  CategoryInterval,
  ChangeDone,
  Coverage,
  Contact,
  DeletedRecord,
  ExportOutcome,
  FilePreview,
  HistoryEntry,
  ImportOutcome,
  ImportPlan,
  MappedField,
  PreviewSheet,
  SheetColumns,
  ListedBackup,
  MailQueue,
  Practice,
  PracticePlan,
  PracticeWithContacts,
  PreviewedPractice,
  RestoreOutcome,
  SenderProfile,
  SentEmail,
  Stats,
  Template,
  TimelineEntry,
  TodayList,
} from "./types";

export const getPractices = () => invokeCommand<Practice[]>("get_practices");
export const upsertPractice = (practice: Practice) =>
  announced(invokeCommand<number>("upsert_practice", { practice }));
export const deletePractice = (id: number) =>
  announced(invokeCommand<null>("delete_practice", { id }));
export const getPracticesWithContacts = () =>
  invokeCommand<PracticeWithContacts[]>("get_practices_with_contacts");
export const getContacts = () => invokeCommand<Contact[]>("get_contacts");
/** One contact as `getContacts` lists it; null when there is none. */
export const getContact = (id: number) => invokeCommand<Contact | null>("get_contact", { id });
/** One practice with its contacts as `getPracticesWithContacts` gives it; null when none. */
export const getPracticeWithContacts = (id: number) =>
  invokeCommand<PracticeWithContacts | null>("get_practice_with_contacts", { id });
export const upsertContact = (contact: Contact) =>
  announced(invokeCommand<number>("upsert_contact", { contact }), "contacts");
export const deleteContact = (id: number) =>
  announced(invokeCommand<null>("delete_contact", { id }), "contacts");
export const markEmailed = (id: number, emailed: boolean) =>
  announced(invokeCommand<null>("mark_emailed", { id, emailed }), "contacts");
export const markPracticeEmailed = (practiceId: number, emailed: boolean) =>
  announced(invokeCommand<null>("mark_practice_emailed", { practiceId, emailed }), "contacts");
export const getStats = () => invokeCommand<Stats>("get_stats");
export const getTemplates = () => invokeCommand<Template[]>("get_templates");
export const upsertTemplate = (template: Template) =>
  announced(invokeCommand<number>("upsert_template", { template }), "contacts");
export const deleteTemplate = (id: number) =>
  announced(invokeCommand<null>("delete_template", { id }), "contacts");
/** A contact's history, newest first. */
export const getContactHistory = (id: number) =>
  invokeCommand<HistoryEntry[]>("get_contact_history", { id });
export const addContactNote = (id: number, note: string) =>
  announced(invokeCommand<number>("add_contact_note", { id, note }), "contacts");
/** Changes a note's text; the history then says it was edited. */
export const editContactNote = (id: number, note: string) =>
  announced(invokeCommand<null>("edit_contact_note", { id, note }), "contacts");
/** The note stays in the history, shown as deleted. */
export const deleteContactNote = (id: number) =>
  announced(invokeCommand<null>("delete_contact_note", { id }), "contacts");
/** Marks the contact sent and records the e-mail, both or neither. */
export const recordEmailSent = (id: number, email: SentEmail) =>
  announced(invokeCommand<null>("record_email_sent", { id, ...email }), "contacts");

// Changes of many records at once, each all or nothing; each answers the number that takes
// it back.
export const markContactsEmailed = (ids: number[], emailed: boolean) =>
  announced(invokeCommand<ChangeDone>("mark_contacts_emailed", { ids, emailed }), "contacts");
export const setPracticesCategory = (ids: number[], category: string) =>
  announced(invokeCommand<ChangeDone>("set_practices_category", { ids, category }));
/** Into the store of deleted records, each practice with its contacts. */
export const deletePractices = (ids: number[]) =>
  announced(invokeCommand<ChangeDone>("delete_practices", { ids }));
export const deleteContacts = (ids: number[]) =>
  announced(invokeCommand<ChangeDone>("delete_contacts", { ids }), "contacts");
/** Puts back exactly what the change took or replaced. */
export const undoChange = (undo: number) => announced(invokeCommand<null>("undo_change", { undo }));
/** The store of deleted records, newest first. */
export const getDeleted = () => invokeCommand<DeletedRecord[]>("get_deleted");
export const restoreDeleted = (practices: number[], contacts: number[]) =>
  announced(invokeCommand<null>("restore_deleted", { practices, contacts }));
/** Forgets every deleted record for good; answers how many entries there were. */
export const emptyDeleted = () => invokeCommand<number>("empty_deleted");
/** Starts the mail queue of these contacts, in this order; those without an address and,
 *  unless `includeRecent`, those e-mailed within `followUpDays` days are left out. */
export const startMailQueue = (
  ids: number[],
  templateId: number | null,
  includeRecent: boolean,
  followUpDays: number,
) =>
  invokeCommand<MailQueue>("start_mail_queue", {
    ids,
    template_id: templateId,
    include_recent: includeRecent,
    follow_up_days: followUpDays,
  });
/** The open mail queue, or null. */
export const getMailQueue = () => invokeCommand<MailQueue | null>("get_mail_queue");
/** The letter at `position` went to the mail program: records it and moves on. */
export const sendMailQueueLetter = (position: number, email: SentEmail) =>
  announced(invokeCommand<MailQueue>("send_mail_queue_letter", { position, ...email }), "contacts");
export const advanceMailQueue = (position: number, step: "skip" | "back") =>
  invokeCommand<MailQueue>("advance_mail_queue", { position, step });
/** The letters from `position` on are written from this template text. */
export const setMailQueueText = (
  position: number,
  templateId: number | null,
  text: { subject: string; body: string },
) =>
  invokeCommand<MailQueue>("set_mail_queue_text", {
    position,
    template_id: templateId,
    ...text,
  });
export const discardMailQueue = () => invokeCommand<null>("discard_mail_queue");
/** The user's details for letters; null until they were first saved. */
export const getSenderProfile = () => invokeCommand<SenderProfile | null>("get_sender_profile");
/** Saving, even empty details, records that the user was asked for them. */
export const saveSenderProfile = (profile: SenderProfile) =>
  announced(invokeCommand<null>("save_sender_profile", { profile }));

// The field log. `today` is the page's local date, so that the answer is about the day the
// user sees.

/** Logs a visit, call or note, with its next step if it has one; answers its identifier. */
export const logActivity = (activity: Activity) =>
  announced(invokeCommand<number>("log_activity", { activity }));
/** The practice's activities and its contacts' history, newest first. */
export const getPracticeTimeline = (id: number) =>
  invokeCommand<TimelineEntry[]>("get_practice_timeline", { id });
/** The visits and calls a contact was in, newest first. */
export const getContactActivities = (id: number) =>
  invokeCommand<Activity[]>("get_contact_activities", { id });
export const setNextStep = (practiceId: number, due: string, text: string) =>
  announced(invokeCommand<number>("set_next_step", { practice_id: practiceId, due, text }));
export const completeNextStep = (id: number) =>
  announced(invokeCommand<null>("complete_next_step", { id }));
/** `weeks`: 1 to 104, 0 for none, null to follow the category. */
export const setVisitInterval = (practiceId: number, weeks: number | null) =>
  announced(invokeCommand<null>("set_visit_interval", { practice_id: practiceId, weeks }));
/** `weeks`: 1 to 104, or 0 for no default. */
export const setCategoryInterval = (category: string, weeks: number) =>
  announced(invokeCommand<null>("set_category_interval", { category, weeks }));
export const getCategoryIntervals = () =>
  invokeCommand<CategoryInterval[]>("get_category_intervals");
export const snoozeVisit = (practiceId: number, until: string) =>
  announced(invokeCommand<null>("snooze_visit", { practice_id: practiceId, until }));
export const snoozeFollowUp = (contactId: number, until: string) =>
  announced(invokeCommand<null>("snooze_follow_up", { id: contactId, until }), "contacts");
export const getCallPlan = (today: string) =>
  invokeCommand<PracticePlan[]>("get_call_plan", { today });
/** `followUpBefore`: a contact last e-mailed before this UTC time is due for a follow-up. */
export const getToday = (today: string, followUpBefore: string) =>
  invokeCommand<TodayList>("get_today", { today, follow_up_before: followUpBefore });
export const getCoverage = (today: string) => invokeCommand<Coverage>("get_coverage", { today });

/** Asks the system to open a URL with its default handler (the mail client for mailto:). */
export const openUrl = (path: string) => invokeCommand<null>("host.open_url", { path });

// The import session: the back end reads a chosen file's sheets and keeps them under the
// preview's number; the page is handed what the dialog shows, and names the sheets to import.

/** The file `name` the user picked in the program's own chooser, read where it lies; null
 *  when the host has no such file (a browser never has). `sheet` names a CSV file's sheet. */
export const previewChosenFile = (name: string, sheet: string) =>
  invokeCommand<FilePreview | null>("host.preview_chosen_file", { name, sheet });
/** A workbook, from its bytes as they are. */
export const previewWorkbook = (file: Blob) =>
  invokeBytesCall<FilePreview>("host.preview_workbook", file);
/** A CSV or TSV file, as a workbook of one sheet called `sheet`. */
export const previewDelimited = async (file: Blob, sheet: string) =>
  invokeCommand<FilePreview>("host.preview_delimited", {
    data: await readFileAsBase64(file),
    sheet,
  });
/** The practices of the previewed sheets at these positions, in that order, each with its
 *  standing against the store. */
export const previewPractices = (preview: number, sheets: number[]) =>
  invokeCommand<PreviewedPractice[]>("host.preview_practices", { preview, sheets });
/** What importing those sheets would store; nothing is stored. */
export const countPreviewImport = (preview: number, sheets: number[]) =>
  invokeCommand<ImportPlan>("host.count_preview_import", { preview, sheets });
/** Stores those sheets' new practices with their contacts and the contacts stored practices
 *  do not have yet, filling stored records' empty fields when `fillEmpty`, in one transaction;
 *  answers what it stored. */
export const importPreview = (preview: number, sheets: number[], fillEmpty: boolean) =>
  announced(
    invokeCommand<ImportOutcome>("host.import_preview", {
      preview,
      sheets,
      fill_empty: fillEmpty,
    }),
  );
/** What the mapping step shows of the previewed sheet at position `sheet`. */
export const sheetColumns = (preview: number, sheet: number) =>
  invokeCommand<SheetColumns>("host.sheet_columns", { preview, sheet });
/** The sheet is read by these fields from now on (and they are remembered for its headers);
 *  `allIn` puts every contact in one practice, `category` gives every practice one category
 *  ("" for neither). Answers the sheet's counts. */
export const mapSheet = (
  preview: number,
  sheet: number,
  fields: MappedField[],
  allIn: string,
  category: string,
) =>
  invokeCommand<PreviewSheet>("host.map_sheet", {
    preview,
    sheet,
    fields,
    all_in: allIn,
    category,
  });
/** Lets the back end drop a preview's sheets. */
export const closePreview = (preview: number) =>
  invokeCommand<null>("host.close_preview", { preview });

/** The backup at start: written when the newest is a day old (or there is none yet). */
export const backUpIfDue = () => invokeCommand<{ backup: Backup | null }>("host.back_up_if_due");
export const backUpNow = () => invokeCommand<Backup>("host.back_up_now");
/** The backups, newest first. */
export const listBackups = () => invokeCommand<ListedBackup[]>("host.list_backups");
/** Replaces every record with the backup's; announced, as every figure changes. */
export const restoreBackup = (name: string) =>
  announced(invokeCommand<RestoreOutcome>("host.restore_backup", { name }));

/** Every practice and contact as a workbook the import reads back. */
export const exportWorkbook = () => invokeCommand<ExportOutcome>("host.export_workbook");
/** The contacts with these identifiers, each under its practice, as the same workbook. */
export const exportSelectionWorkbook = (ids: number[]) =>
  invokeCommand<ExportOutcome>("host.export_selection_workbook", { ids });
/** The contacts with these identifiers, in this order, as CSV. */
export const exportCsv = (ids: number[]) =>
  invokeCommand<ExportOutcome>("host.export_csv", { ids });
/** The contacts with these identifiers, in this order, as vCard 4.0 cards. */
export const exportVcard = (ids: number[]) =>
  invokeCommand<ExportOutcome>("host.export_vcard", { ids });
/** The timelines of these practices, in this order, as CSV. */
export const exportTimelineCsv = (practiceIds: number[]) =>
  invokeCommand<ExportOutcome>("host.export_timeline_csv", { practice_ids: practiceIds });
/** The visits planned for the four weeks from `today` as an iCalendar file. */
export const exportCalendar = (today: string) =>
  invokeCommand<ExportOutcome>("host.export_calendar", { today });
