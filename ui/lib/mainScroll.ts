import { createContext, useContext } from "react";

/** The main area scrolls the page; long lists measure their visible window against it. */
export const MainScrollContext = createContext<HTMLElement | null>(null);

export const useMainScroll = () => useContext(MainScrollContext);
