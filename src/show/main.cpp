/*
 * Hands the command line to run_show, whose result becomes the exit status.
 */
#include "show/run_show.h"

int main(int argc, char** argv) { return run_show(argc, argv); }
