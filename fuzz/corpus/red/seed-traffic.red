RED = S1 ; 
YELLOW = S0 ; 
GREEN = !S0 & !S1 ; 
S1.D = !S0 & S1 & !RST # S0 & !S1 & !RST ; 
S0.D = !S0 & S1 & !RST # !S0 & !S1 & CAR & !RST ; 
TEST_VECTORS

(CLK RST CAR S1 S0 GREEN YELLOW RED )
0 0 0 L L H L L 
C 0 0 L L H L L 
C 0 1 L H L H L 
C 0 0 H L L L H 
C 0 0 H H L H H 
C 0 0 L L H L L 
C 0 1 L H L H L 
C 1 0 L L H L L 
