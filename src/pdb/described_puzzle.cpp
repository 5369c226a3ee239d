#include "pdb/described_puzzle.h"

#include "text/report.h"

int write_described_puzzle(const DescribedPuzzle&, std::string&) {
  report("Not yet supported. Aborting");
  return -1;
}

std::string_view title_from_base_name(std::string_view base_name) {
  const std::size_t slash = base_name.rfind('/');
  return slash == std::string_view::npos ? base_name : base_name.substr(slash + 1);
}
