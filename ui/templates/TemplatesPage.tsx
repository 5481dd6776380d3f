import { useCallback, useEffect, useEffectEvent, useState, type ComponentType } from "react";
import { Plus, UserPen } from "lucide-react";
import {
  deleteTemplate,
  getTemplates,
  upsertTemplate,
  type SenderProfile,
  type Template,
} from "../api";
import Button from "../components/Button";
import { recordChanged } from "../lib/recordChanged";
import type { ShowToast } from "../lib/toast";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import MergeTagPanel from "./MergeTagPanel";
import TemplateCard from "./TemplateCard";
import TemplateEditor from "./TemplateEditor";
import { deleteQuestion, hasCategoryAndTitle, newTemplate } from "./templateDraft";

export interface TemplatesPageProps {
  showToast: ShowToast;
  /** The "Your details" dialog, from the composer's folder. */
  DetailsEditor: ComponentType<{
    showToast: ShowToast;
    onDone: (saved: SenderProfile | null) => void;
  }>;
}

type TemplateId = Template["id"];

/** The editor works on a copy; the list keeps showing stored values until the next load. */
interface Editing {
  draft: Template;
  /** The template as it was when the editor opened. */
  original: Template;
  isNew: boolean;
}

const startEditing = (template: Template, isNew: boolean): Editing => ({
  draft: { ...template },
  original: template,
  isNew,
});

export default function TemplatesPage({ showToast, DetailsEditor }: TemplatesPageProps) {
  const [templates, setTemplates] = useState<Template[]>([]);
  const [detailsOpen, setDetailsOpen] = useState(false);
  const [expandedId, setExpandedId] = useState<TemplateId>(null);
  const [editing, setEditing] = useState<Editing | null>(null);

  function load() {
    return getTemplates().then(
      (loaded) => {
        setTemplates(loaded);
        setExpandedId((current) => (loaded.some((t) => t.id === current) ? current : null));
      },
      () => showToast("Failed to load templates", "error"),
    );
  }

  // Loads once each time the page is shown, whatever the frame does with its callbacks.
  const loadOnShow = useEffectEvent(() => void load());
  useEffect(() => loadOnShow(), []);

  const closeEditor = useCallback(() => setEditing(null), []);

  async function save() {
    if (!editing) return;
    if (!hasCategoryAndTitle(editing.draft)) {
      showToast("Category and title are required", "error");
      return;
    }
    try {
      await upsertTemplate(editing.draft);
    } catch {
      showToast("Failed to save template", "error");
      return;
    }
    showToast(editing.isNew ? "Template created" : "Template saved");
    setEditing(null);
    void load();
  }

  const remove = useSubmitOnce(async (template: Template) => {
    if (template.id == null || !window.confirm(deleteQuestion(template))) return;
    try {
      await deleteTemplate(template.id);
    } catch {
      showToast("Failed to delete template", "error");
      return;
    }
    showToast("Template deleted");
    await load();
  });

  return (
    <div>
      {/* At a narrow width the buttons go under the title instead of squeezing it. */}
      <header className="mb-6 flex flex-wrap items-start justify-between gap-4">
        <div className="min-w-0 flex-[1_1_16rem]">
          <h1 className="font-display text-lg font-bold">Email Templates</h1>
          <p className="mt-1 text-xs text-muted">
            Templates match by category + title. The best match is auto-selected in the composer.
          </p>
        </div>
        <div className="flex shrink-0 flex-wrap justify-end gap-2">
          <Button
            variant="secondary"
            size="toolbar"
            icon={<UserPen size={13} />}
            onClick={() => setDetailsOpen(true)}
          >
            Your details
          </Button>
          <Button
            variant="primary"
            size="toolbar"
            icon={<Plus size={13} />}
            onClick={() => setEditing(startEditing(newTemplate(), true))}
          >
            New Template
          </Button>
        </div>
      </header>

      <MergeTagPanel />

      {templates.length === 0 ? (
        <div className="rounded-card border border-border bg-surface p-8 text-center text-xs text-muted">
          No templates yet — click <span className="text-accent">New Template</span> to create one.
        </div>
      ) : (
        <div className="space-y-2">
          {templates.map((template) => (
            <TemplateCard
              key={template.id}
              template={template}
              expanded={template.id === expandedId}
              onToggle={() =>
                setExpandedId((current) => (current === template.id ? null : template.id))
              }
              onEdit={() => setEditing(startEditing(template, false))}
              onDelete={() => void remove.run(template)}
            />
          ))}
        </div>
      )}

      {detailsOpen && <DetailsEditor showToast={showToast} onDone={() => setDetailsOpen(false)} />}

      {editing && (
        <TemplateEditor
          draft={editing.draft}
          isNew={editing.isNew}
          dirty={recordChanged(editing.original, editing.draft)}
          onChange={(draft) => setEditing({ ...editing, draft })}
          onCancel={closeEditor}
          onSave={save}
        />
      )}
    </div>
  );
}
