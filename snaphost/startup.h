#ifndef STARTUP_H
#define STARTUP_H

// Runs the capture host with the command line "[Qt options] suffix language logDirectory" and
// returns the exit code.
int runSnapHost(int& argc, char** argv);

#endif  // STARTUP_H
