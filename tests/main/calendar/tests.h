#pragma once

// Each test class of the binary, run in turn by main().
int runCalendarTests(int argc, char** argv);
int runNoteEditorTests(int argc, char** argv);
int runNameDayTests(int argc, char** argv);
int runTemplateTests(int argc, char** argv);
int runPlanTests(int argc, char** argv);
