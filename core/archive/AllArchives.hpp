#pragma once
// All four archive classes, for the source files that instantiate serialize bodies or register export
// keys (an export key registers the pointer forms for every archive class seen where it is implemented).

#include "core/archive/BinaryIArchive.hpp"
#include "core/archive/BinaryOArchive.hpp"
#include "core/archive/WideTextIArchive.hpp"
#include "core/archive/WideTextOArchive.hpp"
