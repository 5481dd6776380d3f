import type { ShowToast } from "../app/toast";

export interface TemplatesPageProps {
  showToast: ShowToast;
}

// Placeholder until the templates page lands.
export default function TemplatesPage(_props: TemplatesPageProps) {
  return null;
}
