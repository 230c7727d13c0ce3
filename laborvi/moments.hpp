// Moments table and results file of the labour programs (to be implemented).
#pragma once
