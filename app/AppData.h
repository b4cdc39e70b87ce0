// The application's stores as one unit, for the application object's shutdown.
#pragma once

// Frees the instrument list, saves and frees the user data, frees the skin list.
void FreeAppData();
