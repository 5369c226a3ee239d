// One run of Kestrel on the command line: the arguments, the input and output files, and the
// messages printed; the conversion itself is convert_bytes.h's.
#pragma once

// The whole run for `kestrel [--unlock | --key NNNN] filename [output-file-path]`, the options
// anywhere among the arguments and "--" ending them. Returns the exit status: 0 after a
// successful conversion, 1 after any failure, which has then been reported on standard error.
int run_conversion(int argc, char** argv);
