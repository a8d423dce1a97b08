#pragma once

#include <string>

#include "platform/core/result.h"

// Compiles and links a GL program of a vertex and a fragment shader; fails with the GL's
// message, naming the program as `what` ("the farm shader"). Needs a current GL context.
platform::Result<unsigned> LinkProgram(const char* vertexSource, const char* fragmentSource,
                                       const std::string& what);
