/*
 * Process entry point: runSnapHost does the work and supplies the exit code.
 */
#include "startup.h"

int main(int argc, char** argv) {
  return runSnapHost(argc, argv);
}
