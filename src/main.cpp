// q5: started without arguments in the directory that holds "q5_con.npt".
#include <iostream>

#include "driver/program.hpp"

int main() { return q5::run_program(std::cout); }
