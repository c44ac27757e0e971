// The window functions of the home platform's user-interface layer, headless: windows
// are records with a handle (KvWndState.h), messages are calls.
//
// - SendMessage calls the window's procedure at once and answers its result.
// - PostMessage appends to one process-wide queue; PeekMessage takes messages from
//   its front in the order they were posted and DispatchMessage delivers them. With
//   nothing posted, a window invalidated since its last paint gets one WM_PAINT.
// - Rectangles are bookkept: a window has no border or caption, so its client area is
//   its whole rectangle. Child rectangles are in the parent's client coordinates.
// - Handles are never reused, so a stale handle is simply not a window.
#pragma once

#include "mfc/WindowTypes.h"

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, UINT_PTR id, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Filters: hwnd (null: any; else that window and its descendants) and a message range
// (0, 0: any). PM_REMOVE takes the message off the queue.
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
void PostQuitMessage(int exitCode);
// Messages waiting in the queue.
size_t KvPendingMessageCount();
// Delivers every posted message, including those posted while delivering, in order;
// answers how many were delivered.
size_t KvDispatchPendingMessages();

#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// What a window of its class does with a message nobody else handled.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define CallWindowProc CallWindowProcW

HWND GetParent(HWND hwnd);
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
// Siblings in creation order, the first child, or the owner.
HWND GetWindow(HWND hwnd, UINT command);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
// Every descendant, depth first in creation order, until the callback answers FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDesktopWindow();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags);
int SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int bufferMax);
int GetWindowTextLengthW(HWND hwnd);
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN region);

// --- For the control implementations ---
// A control tells its parent: WM_COMMAND with the notification code.
void KvNotifyParentCommand(HWND control, UINT code);
// WM_NOTIFY; fills hwndFrom and idFrom. Answers the parent's result.
LRESULT KvNotifyParent(HWND control, NMHDR* hdr);
// A list view's own left-button press at a client point: focus, the row under the point
// selected and focused alone, NM_CLICK to the parent.
LRESULT KvListViewButtonDown(HWND list, LPARAM point);
// Destroys every window, empties the queue and forgets the focus (tests call it
// between cases).
void KvResetWindows();
