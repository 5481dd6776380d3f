import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import path from "node:path";

// The build folder (`make BUILD=...` sets it): the interface is built into its `ui` folder.
const buildDir = path.resolve(import.meta.dirname, process.env.QUORVEL_BUILD ?? "build");

export default defineConfig({
  root: "ui",
  base: "./",
  plugins: [react(), tailwindcss()],
  build: {
    outDir: path.join(buildDir, "ui"),
    emptyOutDir: true,
    // The page's icon is the program's own file, served beside the page like any asset.
    assetsInlineLimit: (file) => (file.endsWith(".svg") ? false : undefined),
  },
  server: { port: 1420, strictPort: true },
  test: {
    root: ".",
    include: ["ui/**/*.test.{ts,tsx}"],
    environment: "jsdom",
  },
});
