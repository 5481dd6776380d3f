import js from "@eslint/js";
import tseslint from "typescript-eslint";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";

// The interface's feature folders. Each imports shared code (ui/api, ui/components, ui/lib,
// ui/theme) and never another feature; only ui/appRoot.tsx, loaded by the entry point
// ui/main.tsx, puts them together.
const FEATURES = [
  "app",
  "backup",
  "compose",
  "contacts",
  "deleted",
  "duplicates",
  "editors",
  "export",
  "import",
  "panel",
  "templates",
];
const TEST_FILES = ["ui/**/*.test.{ts,tsx}", "ui/test-support/**"];

/** The import rules of one folder: no feature but `own`, and no test builders outside tests. */
function importRules(own, { tests }) {
  const others = FEATURES.filter((feature) => feature !== own);
  const patterns = [
    {
      regex: `^\\.{1,2}/(.*/)?(${others.join("|")})(/|$)`,
      message: "Features import shared code and the API only, never another feature.",
    },
  ];
  if (!tests) {
    patterns.push({
      regex: "(^|/)test-support(/|$)",
      message: "Test builders are for tests only.",
    });
  }
  return { "no-restricted-imports": ["error", { patterns }] };
}

export default tseslint.config(
  { ignores: ["build/**", "node_modules/**"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["ui/**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  // Later entries win for the files they match: shared folders first, then each feature.
  {
    files: ["ui/*/**/*.{ts,tsx}"],
    ignores: TEST_FILES,
    rules: importRules(null, { tests: false }),
  },
  { files: ["ui/*/**/*.test.{ts,tsx}"], rules: importRules(null, { tests: true }) },
  ...FEATURES.flatMap((feature) => [
    {
      files: [`ui/${feature}/**/*.{ts,tsx}`],
      ignores: TEST_FILES,
      rules: importRules(feature, { tests: false }),
    },
    { files: [`ui/${feature}/**/*.test.{ts,tsx}`], rules: importRules(feature, { tests: true }) },
  ]),
  {
    // End-to-end tests and timing scripts run under Node, and hand functions to the page.
    files: ["tests/e2e/**/*.mjs", "bench/**/*.mjs"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
);
