// Which system the program's windows live on, and the few window manners
// that differ between the two. Portable: the choices are plain values, told
// once from the signs of Wine that the system shows. Each manner says why it
// differs under Wine; on Windows none of the Wine reasons apply. The code
// that a manner switches lives with the feature that has it.
#pragma once

namespace gui {

enum class HostSystem { Windows, Wine };

// The probes for the signs of Wine, each true when its sign is there. Either
// sign is enough: a Wine built to hide its own exports from programs still
// has its registry key.
struct WineSigns {
  // The system directory's ntdll.dll has the export that only Wine's has.
  bool (*ntdllMarker)();
  // HKEY_LOCAL_MACHINE\Software\Wine exists, as it does in every Wine prefix.
  bool (*registryKey)();
};

// Tells the host system on the first question, asking each probe at most once
// (the key only when the export is missing), and gives the same answer ever
// after. Use sets the answer without probing.
class HostSystemDetector {
 public:
  explicit HostSystemDetector(WineSigns signs) : signs_(signs) {}

  HostSystem Get();
  void Use(HostSystem host);

 private:
  WineSigns signs_;
  bool known_ = false;
  HostSystem host_ = HostSystem::Windows;
};

struct WindowManners {
  // Showing a top-level window activates it. Under Wine it must not: Wine's
  // X11 driver hands a window to the X window manager when it is activated
  // as it is shown, or shown or moved while it is the active window, and
  // never takes it back. A window manager then keeps the window partly on
  // the screen and stacks it by its own rules, which an always-on-top
  // window that travels past the screen edges cannot have.
  bool showActivates;
  // A click on a window activates it and gives it the keyboard focus. Under
  // Wine it must not, for the same reason.
  bool clickActivates;
  // A task-modal message box is owned by the window it is shown for. Under
  // Wine the driver hands the owner of every window that it hands over to
  // the window manager too, and a message box, which has a caption, is
  // handed over.
  bool boxesHaveOwners;
  // The program itself puts its always-on-top window back on top from time
  // to time: under Wine the window is left to the program (override-redirect
  // in X), and nothing above the program keeps it on top.
  bool reassertsTopPlace;
  // A mouse-move message that the system made up itself carries where the
  // pointer is. Wine knows where the pointer is only while it is over one of
  // Wine's own X windows; over another program's window it keeps the last
  // place it saw, and the moves that it makes up (Wine 10 makes one each
  // time a window moves or changes size) carry that stale place.
  bool systemMouseMovesPlaceThePointer;
  // A mouse-move message can reach a window after the program has already
  // seen the pointer somewhere later: Wine hands on X's pointer events when
  // it gets to them, while asking where the pointer is answers now. On
  // Windows a window's timer ticks come only once no input waits for it.
  bool movesCanTrailTheirSighting;
  // The program has the system make its colour-keyed window's native window
  // anew, already shaped, as it sets the key. Wine gives a colour-keyed
  // window's X window its shape only when it first draws it, after it has
  // made the X window, and a compositor that reads the shape of a window it
  // does not manage only when it first meets the window (marco's) then takes
  // it for a plain rectangle and draws a shadow of all of it for good. Wine
  // makes the X window anew whenever the window moves between per-pixel
  // alpha and a colour key (another visual), and it gives an X window that
  // it makes for an empty rectangle an empty shape in the same requests that
  // make it.
  bool remakesKeyedWindowShaped;
  // The program keys its colour-keyed window where no screen is, before the
  // window first reaches a screen. Wine maps a window's X window once the
  // window is shown with its rectangle on a screen, and a compositor that
  // has drawn an unshaped X window there can keep something of it after it
  // has gone (marco the lower edge of its shadow, which nothing repaints).
  // Wine maps no X window whose rectangle lies wholly off every screen.
  bool keysWindowBeforeItReachesTheScreen;
  // The program sizes its colour-keyed window in whole tiles of 32 pixels.
  // Wine 8 draws a window into a surface whose width and height it rounds up
  // to whole tiles, and gives the X window the shape of every pixel of that
  // surface that is not the key: the padding past the window's right and
  // lower edges too, which nothing draws and so is never the key. X shows
  // none of the padding, but a compositor that reads the shape (xfwm4's,
  // marco's) takes the window to cover it and leaves what lies below there,
  // a message box, unpainted. A window of whole tiles leaves no padding.
  bool sizesKeyedWindowInWholeTiles;
};

WindowManners MannersOn(HostSystem host);

}  // namespace gui
