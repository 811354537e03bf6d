// Choosing the active annex in the package's interactive programs: the
// selection sheet, the warning about an annex that cannot be found and the
// flag of the active annex. The sheets and the flag bitmap are not built yet;
// the entries below do what remains without them, as a sheet that the user
// closes without a change.
#pragma once

// Makes the name active ("lokale Definitionen" and null stand for
// "Deutschland") and activates it; 0 (the warning sheet would show when the
// name was not found).
int NAD_Missing_Warning(const char* name);
// Rebuilds the annex list and activates the active name again; the result of
// Activate_NAD.
int NAD_Selection_Sheet();
// Flag of the active annex at (x, y): nothing is drawn yet.
void Draw_Active_NAD_Flag(int x, int y);
