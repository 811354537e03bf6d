// Error table of the check engine: the failure lines of the engine's steps
// ("Exit_Nachweis: Nachweis 3") collected as a table of the tagged document
// syntax in a project file (by default "ZAVUNWER.TMP"), shown in the table
// viewer when it is closed.  The table is off until Open_Fehlertabelle; while
// it is off (as in the calculation run) every line goes to standard error, so
// that a failing check still names itself.
#pragma once

// Appends one printf-style line to the table (or, while the table is off, to
// standard error).  After a failed write the table reports once in a message
// box and drops every later line.
void Log_Nachweis_Fehler(const char* format, ...) __attribute__((format(printf, 1, 2)));

// 1 while the table is switched on (also after a failed write), else 0.
int Is_Fehlertabelle_Aktiv();

// Switches the table on: closes an open table, removes the file of the
// remembered name and forgets the name; the next line creates the file anew.
// Answers 0.
int Open_Fehlertabelle();

// Ends the table text and closes the file; when lines were written, shows the
// table in the table viewer ("Fehlermeldungen und Warnungen") and answers 1,
// else 0.
int Close_Fehlertabelle();

// Closes the file (without removing it) and switches the table off.
void Reset_Fehlertabelle();
