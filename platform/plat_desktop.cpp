// Desktop calls of the dialog library that have no screen to act on here:
// the frame title and the document viewer are journalled, the mouse-wheel
// setting kept for tests, and the critical-error set-up does nothing.
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <atomic>

namespace {
std::atomic<int> wheel{0};
}

void KBZSetFrameTitle(const char *title) { plat_journal_add("FRAMETITLE", title ? title : ""); }
void Set_MouseWheel_Activity(int on) { wheel.store(on); }
void initDOSCritErr(void) {}
void Quick_DAD_View(const char *, const char *path) { plat_journal_add("DADVIEW", path ? path : ""); }
int plat_mouse_wheel() { return wheel.load(); }
void plat_desktop_reset_internal() { wheel.store(0); }
