Y0.OE = 1 ; 
Y1.OE = 1 ; 
VALID.OE = 1 ; 
Y0.COM = R1 & !R2 # R3 ; 
Y1.COM = R2 # R3 ; 
VALID.COM = R0 # R1 # R2 # R3 ; 
TEST_VECTORS

(R3 R2 R1 R0 Y1 Y0 VALID )
0 0 0 0 L L L 
0 0 0 1 L L H 
0 0 1 1 L H H 
0 1 1 0 H L H 
1 0 0 1 H H H 
1 1 1 1 H H H 
0 0 1 0 L H H 
