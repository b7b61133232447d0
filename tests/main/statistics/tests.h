#pragma once

// Each test class of the binary, run in turn by main().
int runFigureTests(int argc, char** argv);
int runWindowTests(int argc, char** argv);
int runBarTests(int argc, char** argv);
int runTripTests(int argc, char** argv);
