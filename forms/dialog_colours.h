#pragma once

// Colours of the message box and the dump viewer on a black-and-white
// display: 7 on 4 and 7 on 1 are shown as 0 on 1; other pairs as given.

void dialogcolours(int& foreground, int& background);
