const CHIP =
  "rounded-control border border-accent/20 bg-accent/10 px-2 py-0.5 font-mono text-caption text-accent";

export interface MergeTagChipsProps {
  /** The tags as written in a template, e.g. "{{first_name}}". */
  tags: readonly string[];
  /** Makes each chip a button that hands its tag over; without it the chips are for reading. */
  onPick?: (tag: string) => void;
}

export default function MergeTagChips({ tags, onPick }: MergeTagChipsProps) {
  return (
    <div className="flex flex-wrap gap-1.5">
      {tags.map((tag) =>
        onPick ? (
          <button
            key={tag}
            type="button"
            className={`${CHIP} transition-colors hover:bg-accent/20`}
            onClick={() => onPick(tag)}
          >
            {tag}
          </button>
        ) : (
          <code key={tag} className={CHIP}>
            {tag}
          </code>
        ),
      )}
    </div>
  );
}
