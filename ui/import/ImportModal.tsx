export interface ImportModalProps {
  onClose: () => void;
  onImported: (count: number) => void;
}

// Placeholder until the import dialog lands: opens nothing.
export default function ImportModal(_props: ImportModalProps) {
  return null;
}
