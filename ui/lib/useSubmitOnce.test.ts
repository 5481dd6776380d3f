import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useSubmitOnce } from "./useSubmitOnce";

/** An action whose calls stay pending until the test settles them. */
function heldAction() {
  const pending: { resolve: () => void; reject: (error: unknown) => void }[] = [];
  const action = vi.fn<(label?: string) => Promise<void>>(
    () => new Promise<void>((resolve, reject) => pending.push({ resolve, reject })),
  );
  return { action, pending };
}

describe("useSubmitOnce", () => {
  it("ignores presses while the action runs, also ones before the page redraws", async () => {
    const { action, pending } = heldAction();
    const { result } = renderHook(() => useSubmitOnce(action));
    expect(result.current.busy).toBe(false);

    let first!: Promise<void>;
    act(() => {
      first = result.current.run("a");
      void result.current.run("b");
    });
    expect(result.current.busy).toBe(true);
    await act(() => result.current.run("c"));
    expect(action.mock.calls).toEqual([["a"]]);

    await act(async () => {
      pending[0].resolve();
      await first;
    });
    expect(result.current.busy).toBe(false);

    act(() => void result.current.run("d"));
    expect(action.mock.calls).toEqual([["a"], ["d"]]);
  });

  it("takes the next press after a failure, which it passes on", async () => {
    const { action, pending } = heldAction();
    const { result } = renderHook(() => useSubmitOnce(action));

    let failed!: Promise<void>;
    act(() => {
      failed = result.current.run();
    });
    await act(async () => {
      pending[0].reject("refused");
      await expect(failed).rejects.toBe("refused");
    });
    expect(result.current.busy).toBe(false);

    act(() => void result.current.run());
    expect(action).toHaveBeenCalledTimes(2);
  });
});
