/*
 * Defines the single root reference that all managers share.
 */
#include "fennick/Abstracts/BaseManager.h"

#include "fennick/QBManager.h"

namespace fennick {
engine::Ref<QBManager> BaseManager::QBMANAGER;
}
