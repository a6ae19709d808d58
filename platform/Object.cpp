/*
 * Numbers objects from 1 upwards and marks each life token dead on destruction.
 */
#include "platform/Object.h"

namespace platform {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : _life(std::make_shared<Life>()), _id(g_nextId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { _life->alive = false; }

}  // namespace platform
