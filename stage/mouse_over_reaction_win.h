// What the pig says when the pointer moves onto it.
#pragma once

#include "gui/event_handler.h"
#include "gui/unit_ref.h"

namespace stage {

// "滚啊，死肥猪，把鼠标从我身上移开啊！！！"
inline constexpr char kMouseOverMessage[] =
    "\xb9\xf6\xb0\xa1\xa3\xac\xcb\xc0\xb7\xca\xd6\xed\xa3\xac\xb0\xd1\xca\xf3\xb1\xea\xb4\xd3"
    "\xce\xd2\xc9\xed\xc9\xcf\xd2\xc6\xbf\xaa\xb0\xa1\xa3\xa1\xa3\xa1\xa3\xa1";

// The handler of the stage's "进入物体": the object's id and the pressed
// object, neither used. The box is modal to mainWindow, which the program's
// wiring names when it binds the handler. Returns once the user has closed
// the box.
void MouseOverReaction(gui::EventArgs args, gui::UnitRef mainWindow);

}  // namespace stage
