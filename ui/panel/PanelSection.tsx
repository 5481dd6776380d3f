import { useId, type ReactNode } from "react";

/** A titled part of a side panel, named by its title for screen readers. */
export default function PanelSection({ title, children }: { title: string; children: ReactNode }) {
  const id = useId();
  return (
    <div role="group" aria-labelledby={id} className="flex flex-col gap-1.5">
      <h3 id={id} className="text-caption tracking-widest text-muted uppercase">
        {title}
      </h3>
      {children}
    </div>
  );
}
