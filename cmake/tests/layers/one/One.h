// Layer fixture: uses nothing.
#pragma once
