#pragma once

// Each test class of the binary, run in turn by main().
int runSettingsTests(int argc, char** argv);
int runLoginTests(int argc, char** argv);
