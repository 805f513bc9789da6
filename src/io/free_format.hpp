// Free-form output: see free_form.hpp (this name is kept for callers that use it).
#pragma once

#include "io/free_form.hpp"
