#include "lib/run.hpp"

int main() { quorvel::run(); }
