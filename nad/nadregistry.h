// Application registry of the package's programs (which annex pages and rows
// a program shows), scanned once per run by the first use of the annex
// store. Not built yet: the scan finds no application.
#pragma once

void Scan_Application_Registry();
