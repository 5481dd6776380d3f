import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useNotifications } from "./useNotifications";

describe("useNotifications", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(1_000_000);
  });
  afterEach(() => vi.useRealTimers());

  const messages = (result: { current: ReturnType<typeof useNotifications> }) =>
    result.current.notifications.map(({ message, type }) => `${type}:${message}`);

  it("appends oldest first, success unless told, each with its own id", () => {
    const { result } = renderHook(() => useNotifications());
    act(() => {
      result.current.showToast("one");
      result.current.showToast("two", "error");
      result.current.showToast("three", "info");
    });
    expect(messages(result)).toEqual(["success:one", "error:two", "info:three"]);
    const ids = result.current.notifications.map(({ id }) => id);
    expect(new Set(ids).size).toBe(3);
    expect(ids[0]).toBe(1_000_000);
  });

  it("removes each notification three seconds after it came, independently", () => {
    const { result } = renderHook(() => useNotifications());
    act(() => result.current.showToast("first"));
    act(() => vi.advanceTimersByTime(1000));
    act(() => result.current.showToast("second"));
    act(() => vi.advanceTimersByTime(1999));
    expect(messages(result)).toEqual(["success:first", "success:second"]);
    act(() => vi.advanceTimersByTime(1));
    expect(messages(result)).toEqual(["success:second"]);
    act(() => vi.advanceTimersByTime(999));
    expect(messages(result)).toEqual(["success:second"]);
    act(() => vi.advanceTimersByTime(1));
    expect(messages(result)).toEqual([]);
  });

  it("keeps two raised within one millisecond apart, each leaving on its own timer", () => {
    const { result } = renderHook(() => useNotifications());
    act(() => {
      result.current.showToast("a");
      result.current.showToast("b");
    });
    act(() => vi.advanceTimersByTime(1));
    // The clock has moved on by one millisecond; the next id must still be new.
    act(() => result.current.showToast("c"));
    expect(new Set(result.current.notifications.map(({ id }) => id)).size).toBe(3);
    act(() => vi.advanceTimersByTime(2999));
    expect(messages(result)).toEqual(["success:c"]);
    act(() => vi.advanceTimersByTime(1));
    expect(messages(result)).toEqual([]);
  });

  it("keeps one with an Undo ten seconds; Undo runs once and takes it away", () => {
    const { result } = renderHook(() => useNotifications());
    const undone = vi.fn();
    act(() => {
      result.current.showToast("Practice deleted", "success", [{ label: "Undo", run: undone }]);
      result.current.showToast("plain");
    });
    act(() => vi.advanceTimersByTime(3000));
    expect(messages(result)).toEqual(["success:Practice deleted"]);
    act(() => expect(result.current.undoLatest()).toBe(true));
    expect(undone).toHaveBeenCalledTimes(1);
    expect(messages(result)).toEqual([]);
    act(() => expect(result.current.undoLatest()).toBe(false));

    act(() => result.current.showToast("Marked", "success", [{ label: "Undo", run: undone }]));
    act(() => vi.advanceTimersByTime(9999));
    expect(messages(result)).toEqual(["success:Marked"]);
    act(() => vi.advanceTimersByTime(1));
    expect(messages(result)).toEqual([]);
  });
});
