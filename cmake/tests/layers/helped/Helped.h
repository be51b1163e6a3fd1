// Layer fixture: a product header of helped.
#pragma once
