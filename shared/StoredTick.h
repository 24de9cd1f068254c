#pragma once
// A tick box stored at once (ui::TMyDBCheckBox posts its row as it is clicked) whose post is an
// action of its own, committed as it lands: every desk sees the tick at once, and the window
// commits nothing itself.
namespace ui {

class TMyDBCheckBox;

void CommitEachTick(TMyDBCheckBox* box);

}  // namespace ui
